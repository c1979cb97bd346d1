#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SoundMixer;

// The player's volumes, kept in the settings store as JSON.
struct AudioSettings {
    float musicVolume = 1;
    float effectsVolume = 1;

    // Missing or malformed fields keep their defaults; values are clamped to 0..1.
    static AudioSettings FromJson(const nlohmann::json& value);
    [[nodiscard]] nlohmann::json ToJson() const;
    // Sets the mixer's "Music" and "Effects" group volumes.
    void ApplyTo(SoundMixer& mixer) const;
};

}  // namespace engine

#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The player's comfort choices for screen effects and camera motion, kept in the settings store
// as JSON. Both are off unless the player turns them on.
struct EffectSettings {
    static constexpr const char* kStoreKey = "Settings.Effects";

    // Flashes softened: at most 3 a second, exposure and colour fringes at half strength.
    bool reduceFlashing = false;
    // Shakes gentler, rolls of the view at least twice as slow.
    bool reduceMotion = false;

    // Missing or malformed fields keep their defaults.
    static EffectSettings FromJson(const nlohmann::json& value);
    [[nodiscard]] nlohmann::json ToJson() const;
    bool operator==(const EffectSettings&) const = default;

    // The settings in force.
    static const EffectSettings& Current();
    // The stored settings (defaults when none are stored), put in force.
    static EffectSettings Load();
    // Puts the settings in force and stores them for the next start.
    static void Change(const EffectSettings& settings);

    // How much longer a roll of the view takes.
    [[nodiscard]] float RollStretch() const { return reduceMotion ? 2.0f : 1.0f; }
};

}  // namespace engine

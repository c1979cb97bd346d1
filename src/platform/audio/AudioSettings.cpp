/*
 * Converts the two volumes to and from JSON and sets them on the mixer's groups.
 */
#include "platform/audio/AudioSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/SoundMixer.h"

namespace engine {

namespace {
// Bad input never fails the load: a missing key or a string such as "loud" gives the fallback,
// while a number out of range is clamped, so 1.5 becomes 1.
float ReadVolume(const nlohmann::json& value, const char* key, float fallback) {
    if (!value.is_object()) return fallback;
    const auto it = value.find(key);
    if (it == value.end() || !it->is_number()) return fallback;
    return std::clamp(it->get<float>(), 0.0f, 1.0f);
}
}  // namespace

AudioSettings AudioSettings::FromJson(const nlohmann::json& value) {
    AudioSettings s;
    s.musicVolume = ReadVolume(value, "musicVolume", s.musicVolume);
    s.effectsVolume = ReadVolume(value, "effectsVolume", s.effectsVolume);
    return s;
}

nlohmann::json AudioSettings::ToJson() const {
    return {{"musicVolume", musicVolume}, {"effectsVolume", effectsVolume}};
}

void AudioSettings::ApplyTo(SoundMixer& mixer) const {
    // A group the mixer does not have is skipped.
    if (auto music = mixer.Music()) music->SetVolume(musicVolume);
    if (auto effects = mixer.Effects()) effects->SetVolume(effectsVolume);
}

}  // namespace engine

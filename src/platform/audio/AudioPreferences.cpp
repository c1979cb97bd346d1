/*
 * Carries the volume settings between the save store and the mixer: both loading and changing
 * apply them at once, and loading without a stored entry applies the defaults, so the mixer always
 * matches the returned settings.
 */
#include "platform/audio/AudioPreferences.h"

#include <nlohmann/json.hpp>

#include "platform/save/SaveStore.h"

namespace engine {

AudioSettings AudioPreferences::Load(SoundMixer& mixer) {
    AudioSettings settings;
    if (const auto stored = SaveStore::Main().Get(kStoreKey)) settings = AudioSettings::FromJson(nlohmann::json(*stored));
    settings.ApplyTo(mixer);
    return settings;
}

void AudioPreferences::Change(SoundMixer& mixer, const AudioSettings& settings) {
    settings.ApplyTo(mixer);
    SaveStore::Main().Set(kStoreKey, nlohmann::ordered_json(settings.ToJson()));
}

}  // namespace engine

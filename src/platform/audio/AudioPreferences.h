#pragma once

#include "platform/audio/AudioSettings.h"

namespace engine {

class SoundMixer;

// The player's volumes kept in the save store across runs.
class AudioPreferences {
public:
    static constexpr const char* kStoreKey = "Settings.Audio";

    // The stored volumes (defaults when none are stored), applied to the mixer.
    static AudioSettings Load(SoundMixer& mixer);
    // Applies the volumes and stores them for the next start.
    static void Change(SoundMixer& mixer, const AudioSettings& settings);
};

}  // namespace engine

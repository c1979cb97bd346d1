/*
 * A volume change goes in through one mixer and comes back through a fresh one, which stands for
 * the next start: Change sets the mixer and stores the values, Load returns them and applies them
 * to its mixer.
 */
#include "platform/audio/AudioPreferences.h"

#include <gtest/gtest.h>

#include "platform/audio/SoundMixer.h"

namespace {

TEST(AudioPreferences, ChangedVolumesComeBackOnTheNextStart) {
    auto mixer = engine::SoundMixer::CreateDefault();
    EXPECT_FLOAT_EQ(engine::AudioPreferences::Load(*mixer).musicVolume, 1.0f) << "defaults when nothing is stored";
    engine::AudioPreferences::Change(*mixer, {.musicVolume = 0.25f, .effectsVolume = 0.5f});
    EXPECT_FLOAT_EQ(mixer->Music()->Volume(), 0.25f);

    auto nextRun = engine::SoundMixer::CreateDefault();
    const auto loaded = engine::AudioPreferences::Load(*nextRun);
    EXPECT_FLOAT_EQ(loaded.effectsVolume, 0.5f);
    EXPECT_FLOAT_EQ(nextRun->Music()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(nextRun->Effects()->Volume(), 0.5f);
}

}  // namespace

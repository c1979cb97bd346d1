/*
 * Takes the audio device through opening, mixing, closing and reopening. Most tests turn the
 * system device off and get the loopback output, where each engine frame mixes its own share of
 * samples into LastMix, so playback advances with RunFrame. Sources can be used with no device
 * open, but then they do not play.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/AudioMeasure.h"

using engine::AudioDevice;
using engine::AudioOutput;
using engine::SoundSource;
using engine::Engine;

namespace {

class Devices : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }

    // Half a second lasts 30 frames of 1/60 s, so the clip still plays after 20 frames and is over
    // after 40. The scene owns the source; the reference holds until the engine is reset.
    static SoundSource& PlayHalfSecond() {
        auto& source = engine::SceneObject::Create("s").Attach<SoundSource>();
        source.SetClip(engine::AudioClip::FromSamples("beep", testsupport::Sine(440, 0.5f), 1, 48000));
        source.Play();
        return source;
    }
};

TEST_F(Devices, WithoutASoundCardTheGameRunsSilentAndSourcesStillFinish) {
    ASSERT_EQ(AudioDevice::Open({.useSystemDevice = false}), AudioOutput::Loopback);
    EXPECT_EQ(AudioDevice::Channels(), 2);
    SoundSource& source = PlayHalfSecond();
    Engine::RunFrames(20);
    EXPECT_TRUE(source.IsPlaying());
    // 48000 / 60 = 800 sample frames, times two channels.
    EXPECT_EQ(AudioDevice::LastMix().size(), 800u * 2) << "each 1/60 s frame mixes its share";
    Engine::RunFrames(20);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Devices, OpeningTheSystemDeviceOrFallingBackPrintsNothing) {
    // Cleared so that the value "0" checked at the end must have been set by Open.
    unsetenv("ALSOFT_LOGLEVEL");
    ::testing::internal::CaptureStderr();
    const AudioOutput output = AudioDevice::Open();
    SoundSource& source = PlayHalfSecond();
    Engine::RunFrames(3);
    source.Stop();
    // Closing happens inside the capture, so messages printed at shutdown count as well.
    AudioDevice::Close();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(output, AudioOutput::None);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
}

TEST_F(Devices, AUserChosenOpenAlLogLevelIsLeftAlone) {
    setenv("ALSOFT_LOGLEVEL", "2", 1);
    AudioDevice::Open({.useSystemDevice = false});
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "2");
    // The environment belongs to the whole process and outlives this test, so the quiet level is
    // put back for those that follow.
    setenv("ALSOFT_LOGLEVEL", "0", 1);
}

TEST_F(Devices, WithNoDeviceAtAllSourcesAreSkipped) {
    // Nothing opens a device here, so this also relies on the Reset after an earlier test having
    // closed its own.
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::None);
    SoundSource& source = PlayHalfSecond();
    source.PlayOnce(source.Clip());
    source.Pause();
    source.Resume();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.0f);
    Engine::RunFrames(3);
    EXPECT_TRUE(AudioDevice::LastMix().empty());
}

TEST_F(Devices, ClosingWhilePlayingReleasesEverythingAndReopeningPlaysAgain) {
    AudioDevice::Open({.useSystemDevice = false});
    SoundSource& source = PlayHalfSecond();
    Engine::RunFrame();
    AudioDevice::Close();
    EXPECT_FALSE(source.IsPlaying());
    AudioDevice::Open({.useSystemDevice = false});
    source.Play();  // the clip is uploaded again to the new device
    Engine::RunFrames(5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(testsupport::Peak(AudioDevice::LastMix()), 0.1f);
}

TEST_F(Devices, ASourceThatPlaysOnEnableStartsWhenItsObjectWakes) {
    AudioDevice::Open({.useSystemDevice = false});
    auto& object = engine::SceneObject::Create("s");
    // The object sleeps before the source is attached, so Activate is the first moment at which
    // the source can become enabled.
    object.Deactivate();
    auto& source = object.Attach<SoundSource>();
    source.SetClip(engine::AudioClip::FromSamples("beep", testsupport::Sine(440, 0.5f), 1, 48000));
    source.SetPlaysOnEnable(true);
    EXPECT_FALSE(source.IsPlaying());
    object.Activate();
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace

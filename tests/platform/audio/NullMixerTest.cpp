// The null mixer of muted and headless games keeps every source's time as the mixing devices
// do, so game logic that waits for a clip behaves alike; it only mixes nothing.
#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <filesystem>

#include "platform/app/CommandLine.h"
#include "platform/app/Startup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/AudioMeasure.h"
#include "support/CaseNames.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioDevice;
using engine::AudioOutput;
using engine::Engine;
using engine::SoundSource;

// One engine frame in seconds. It doubles as the tolerance, since a source's time may be read up
// to a frame early or late.
constexpr float kFrame = 1.0f / 60;

// The parameter is the output the device must report. The tests are written once against it, and
// only SetUp and the file clip test look at which one it is.
class NullMixer : public ::testing::TestWithParam<AudioOutput> {
protected:
    void SetUp() override {
        const bool null = GetParam() == AudioOutput::Null;
        // Comparing the result with the parameter stops a case from running on some other output
        // than the one it is named after.
        ASSERT_EQ(AudioDevice::Open({.useSystemDevice = false, .nullMixer = null, .loopbackChannels = 1}), GetParam());
    }
    void TearDown() override { Engine::Reset(); }

    // A half-second clip on a fresh source.
    static SoundSource& Source(bool loop = false) {
        auto& source = engine::SceneObject::Create("s").Attach<SoundSource>();
        source.SetClip(engine::AudioClip::FromSamples("beep", testsupport::Sine(440, 0.5f), 1, 48000));
        source.SetLoop(loop);
        return source;
    }
};

// Every case runs on the loopback device and on the null mixer with the same expectations.
TEST_P(NullMixer, AOneShotKeepsTimeAndFinishes) {
    SoundSource& source = Source();
    source.Play();
    Engine::RunFrames(20);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlaybackTime(), 20 * kFrame, kFrame);
    // 32 frames in all are 0.533 s, two frames past the end of the clip.
    Engine::RunFrames(12);
    EXPECT_FALSE(source.IsPlaying()) << "half a second is 30 frames";
}

TEST_P(NullMixer, ALoopWrapsAndGoesOn) {
    SoundSource& source = Source(true);
    source.Play();
    Engine::RunFrames(40);
    EXPECT_TRUE(source.IsPlaying());
    // 40 frames are 0.667 s; less one pass of 0.5 s that leaves 0.167 s, or 10 frames.
    EXPECT_NEAR(source.PlaybackTime(), 10 * kFrame, kFrame);
    source.SetLoop(false);
    // The second pass stood at frame 10, so 22 more reach 32, past its end at 30.
    Engine::RunFrames(22);
    EXPECT_FALSE(source.IsPlaying()) << "a loop let go ends at the end of its clip";
}

TEST_P(NullMixer, PausingKeepsTheOffsetAndSeekingMovesIt) {
    SoundSource& source = Source();
    source.Play();
    Engine::RunFrames(10);
    source.Pause();
    // Sixty frames are twice the clip's length, so a pause that let time run on would end the
    // source or move its offset.
    Engine::RunFrames(60);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.PlaybackTime(), 10 * kFrame, kFrame);
    source.Resume();
    Engine::RunFrames(10);
    EXPECT_NEAR(source.PlaybackTime(), 20 * kFrame, kFrame);
    source.SetPlaybackTime(0.45f);
    // 0.45 s plus five frames is 0.533 s, past the end. Without the seek the source would stand at
    // only 25 of its 30 frames.
    Engine::RunFrames(5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(NullMixer, PitchSpeedsTheClipUp) {
    SoundSource& source = Source();
    source.SetPitch(2);
    source.Play();
    Engine::RunFrames(12);
    // At double pitch 12 frames cover 24 frames of the clip. The tolerance doubles too, because
    // one engine frame now moves the offset by two.
    EXPECT_NEAR(source.PlaybackTime(), 24 * kFrame, 2 * kFrame);
    // 17 frames at double pitch cover 34, more than the clip's 30.
    Engine::RunFrames(5);
    EXPECT_FALSE(source.IsPlaying());
}

// A clip read from disk lasts its length everywhere; the null mixer never decodes it, which is
// most of a headless level's loading time.
TEST_P(NullMixer, AFileClipKeepsItsLengthAndIsDecodedOnlyToBeHeard) {
    const testsupport::TempFolder folder;
    const auto file = folder.Path() / "beep.wav";
    testsupport::WriteWav16(file, testsupport::Sine(440, 0.5f), 1);
    const auto clip = engine::AudioClip::LoadFile(file, engine::ClipLoading::Whole);
    ASSERT_NE(clip, nullptr);
    // The two sides must agree in both directions: no samples on the null mixer, and some on the
    // loopback device.
    EXPECT_EQ(clip->Samples().empty(), GetParam() == AudioOutput::Null);
    auto& source = engine::SceneObject::Create("s").Attach<SoundSource>();
    source.SetClip(clip);
    source.Play();
    // 28 frames are 0.467 s, just short of the end, and the four that follow reach 0.533 s.
    // Together they bracket the half second, so the length is right even where no samples were
    // decoded.
    Engine::RunFrames(28);
    EXPECT_TRUE(source.IsPlaying());
    Engine::RunFrames(4);
    EXPECT_FALSE(source.IsPlaying());
}

// The null mixer reads an Ogg piece's headers without a decoder: the same channels, rate and
// length as the decoder gives.
TEST_P(NullMixer, AnOggPieceHasTheDecodersShapeWithoutADecoder) {
    const auto file = std::filesystem::path(WISPRUN_GENERATED_AUDIO) / "music_title_loop.ogg";
    const auto clip = engine::AudioClip::LoadFile(file, engine::ClipLoading::Streamed);
    ASSERT_NE(clip, nullptr);
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
    // From here on the checks are EXPECT, which lets a failing test still reach stb_vorbis_close.
    // An ASSERT would return early and leave the decoder open.
    ASSERT_NE(vorbis, nullptr);
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    EXPECT_EQ(clip->Channels(), info.channels);
    EXPECT_EQ(clip->SampleRate(), static_cast<int>(info.sample_rate));
    // The decoder's length counts samples per channel, which is what makes it comparable with a
    // frame count.
    EXPECT_EQ(clip->FrameCount(), static_cast<std::int64_t>(stb_vorbis_stream_length_in_samples(vorbis)));
    stb_vorbis_close(vorbis);
}

// The generator names the two runs by output, so a failure shows which mixer broke.
INSTANTIATE_TEST_SUITE_P(Outputs, NullMixer, ::testing::Values(AudioOutput::Loopback, AudioOutput::Null),
                         [](const ::testing::TestParamInfo<AudioOutput>& output) {
                             return output.param == AudioOutput::Null ? std::string("Null") : std::string("Loopback");
                         });

// A plain TEST without the fixture, so it opens its own device and must reset the engine itself at
// the end.
TEST(NullMixerDevice, MixesNothing) {
    ASSERT_EQ(AudioDevice::Open({.nullMixer = true}), AudioOutput::Null);
    auto& source = engine::SceneObject::Create("s").Attach<SoundSource>();
    source.SetClip(engine::AudioClip::FromSamples("beep", testsupport::Sine(440, 0.5f), 1, 48000));
    source.Play();
    // Three frames leave most of the half-second clip unplayed, so the source found stopped below
    // was stopped by Close and did not run out.
    Engine::RunFrames(3);
    EXPECT_TRUE(AudioDevice::LastMix().empty());
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::None);
    EXPECT_FALSE(source.IsPlaying());
    Engine::Reset();
}

struct Launch {
    const char* name;
    bool headless;
    bool mute;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of as raw
// bytes.
void PrintTo(const Launch& l, std::ostream* os) { *os << l.name; }

class GameSound : public ::testing::TestWithParam<Launch> {};

// Starts the game's services as a launch would, with saves going to a temporary folder that
// outlives them. The output is checked with EXPECT, so that the services are stopped and the
// engine reset even when it is wrong.
TEST_P(GameSound, MutedAndHeadlessGamesUseTheNullMixer) {
    testsupport::TempFolder saves;
    engine::LaunchOptions options;
    options.headless = GetParam().headless;
    options.mute = GetParam().mute;
    options.saveDir = saves.Path();
    engine::StartServices(options, std::filesystem::current_path() / "wisprun");
    EXPECT_EQ(AudioDevice::Output(), AudioOutput::Null);
    engine::StopServices();
    Engine::Reset();
}

// Each flag is tried alone and then both together, so neither depends on the other to choose the
// null mixer.
INSTANTIATE_TEST_SUITE_P(Launches, GameSound,
                         ::testing::Values(Launch{"muted", false, true}, Launch{"headless", true, false},
                                           Launch{"both", true, true}),
                         testsupport::PrintedName{});

}  // namespace

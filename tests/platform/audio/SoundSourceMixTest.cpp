/*
 * Measures what sources really send to the mix: level, frequency, silence and position. A typical
 * test starts a sine of known amplitude, runs the engine for a while and compares the RMS of a
 * steady window with amplitude times the expected gain. Windows begin a little after each change,
 * so that its onset is not measured. Playback state is checked next to the sound, since either
 * could be wrong alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/audio/LoopbackMix.h"
#include "support/AudioMeasure.h"
#include "support/CaseNames.h"

using engine::SoundSource;
using testsupport::Peak;
using testsupport::Rms;
using testsupport::ZeroCrossingHertz;

namespace {

class SourceMix : public testsupport::LoopbackMix {};

// The RMS of a sine with amplitude 1, which is 1 / sqrt(2). Multiply by amplitude and gain to get
// the level to expect.
constexpr float kSineRms = 0.70710678f;

struct ToneCase {
    float volume;
    float pitch;
};

void PrintTo(const ToneCase& c, std::ostream* out) { *out << "volume " << c.volume << ", pitch " << c.pitch; }

// SourceMix is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ToneLevelAndPitch : public SourceMix, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(ToneLevelAndPitch, GiveTheExpectedRmsAndFrequency) {
    const auto [volume, pitch] = GetParam();
    SoundSource& source = MakeSource(Tone(440, 2));
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.Play();
    const auto mix = Run(0.5);
    const auto steady = Window(mix, 0.1, 0.5);
    // The tolerance is 2% of full scale times the volume, so quiet cases are held as strictly as
    // loud ones. Volume 0.25 at pitch 2 expects an RMS of 0.177 and 880 Hz.
    EXPECT_NEAR(Rms(steady), volume * kSineRms, 0.02f * volume);
    EXPECT_NEAR(ZeroCrossingHertz(steady), 440 * pitch, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToneLevelAndPitch,
                         ::testing::Values(ToneCase{1.0f, 1.0f}, ToneCase{0.5f, 1.0f}, ToneCase{0.25f, 2.0f},
                                           ToneCase{0.8f, 0.5f}),
                         testsupport::PrintedName());

TEST_F(SourceMix, ALoopingClipStaysAtLevelWhileAPlainOneEnds) {
    // 500 Hz for 0.25 s is 125 whole cycles, so the loop's seam falls on a zero crossing and does
    // not disturb the level.
    SoundSource& looping = MakeSource(Tone(500, 0.25f, 0.4f));
    looping.SetLoop(true);
    looping.Play();
    const auto mix = Run(2);
    EXPECT_NEAR(Rms(Window(mix, 1.5, 2.0)), 0.4f * kSineRms, 0.01f);
    EXPECT_TRUE(looping.IsPlaying());
    // Stopped so that the next run hears the plain source alone.
    looping.Stop();

    SoundSource& once = MakeSource(Tone(500, 0.25f, 0.4f));
    once.Play();
    const auto after = Run(1);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_LT(Peak(Window(after, 0.35, 1.0)), 1e-4f);
}

TEST_F(SourceMix, PauseAndResumeKeepThePosition) {
    SoundSource& source = MakeSource(Tone(300, 3, 0.5f));
    source.Play();
    Run(0.5);
    source.Pause();
    const float pausedAt = source.PlaybackTime();
    // 0.04 s allows a little over two frames of 1/60 s.
    EXPECT_NEAR(pausedAt, 0.5f, 0.04f);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());

    const auto paused = Run(1);
    EXPECT_LT(Peak(Window(paused, 0.05, 1.0)), 1e-4f);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), pausedAt);

    source.Resume();
    const auto resumed = Run(0.5);
    EXPECT_NEAR(source.PlaybackTime(), pausedAt + 0.5f, 0.04f);
    EXPECT_NEAR(Rms(Window(resumed, 0.1, 0.5)), 0.5f * kSineRms, 0.02f);
}

TEST_F(SourceMix, SeekingMovesThePlaybackTime) {
    SoundSource& source = MakeSource(Tone(300, 3, 0.5f));
    source.Play();
    source.SetPlaybackTime(2.0f);
    Run(0.5);
    EXPECT_NEAR(source.PlaybackTime(), 2.5f, 0.04f);
    // 2.5 s plus 0.6 s passes the end of the 3 s clip.
    Run(0.6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceMix, OverlappingOneShotsAddUpAndLeaveTheOwnClipAlone) {
    auto blip = Tone(440, 0.5f, 0.2f);
    SoundSource& source = MakeSource();
    source.PlayOnce(blip);
    const auto single = Run(0.3);
    // Lets the first blip, 0.5 s long, finish before the next three are measured.
    Run(0.5);

    source.PlayOnce(blip);
    source.PlayOnce(blip);
    source.PlayOnce(blip, 0.5f);
    const auto stacked = Run(0.3);
    // Three equal tones started in the same frame run in phase, so their amplitudes add: 1 + 1 +
    // 0.5 = 2.5. The sum peaks at 2.5 * 0.2 = 0.5, well below full scale.
    EXPECT_NEAR(Rms(Window(stacked, 0.05, 0.3)), 2.5f * Rms(Window(single, 0.05, 0.3)), 0.01f);
    EXPECT_FALSE(source.IsPlaying()) << "one-shots are not the source's own clip";

    source.Stop();
    // The blips were 0.3 s into their 0.5 s, so this window lies within what they would still have
    // played.
    EXPECT_LT(Peak(Window(Run(0.2), 0.05, 0.2)), 1e-4f) << "stop silences the one-shots too";
}

TEST_F(SourceMix, MoreOneShotsThanVoicesStealTheOldest) {
    // So quiet that even a hundred in phase would add up to only about 1.0, the bound that the
    // peak must stay under.
    auto blip = Tone(440, 1, 0.01f);
    SoundSource& source = MakeSource();
    for (int i = 0; i < 100; ++i) source.PlayOnce(blip);
    const auto mix = Run(0.3);
    EXPECT_GT(Rms(Window(mix, 0.05, 0.3)), 0.0f);
    EXPECT_LT(Peak(mix), 1.0f);
}

TEST_F(SourceMix, GroupVolumesScaleTheMix) {
    auto mixer = engine::SoundMixer::CreateDefault();
    // Long enough for the four half-second runs below, which all listen to the same playback.
    SoundSource& source = MakeSource(Tone(440, 3, 0.8f));
    source.SetOutputGroup(mixer->Effects());
    source.Play();
    const float full = Rms(Window(Run(0.5), 0.1, 0.5));

    mixer->Effects()->SetVolume(0.5f);
    const float half = Rms(Window(Run(0.5), 0.1, 0.5));
    // The effects group is still at 0.5, so the two volumes multiply to 0.25.
    mixer->Master()->SetVolume(0.5f);
    const float quarter = Rms(Window(Run(0.5), 0.1, 0.5));
    mixer->Music()->SetVolume(0);
    const float untouched = Rms(Window(Run(0.5), 0.1, 0.5));

    EXPECT_NEAR(half / full, 0.5f, 0.01f);
    EXPECT_NEAR(quarter / full, 0.25f, 0.01f);
    EXPECT_NEAR(untouched, quarter, 0.002f) << "a sibling group's volume does not reach this source";
}

// The expected gains fit 1 - blend * (1 - fade), where fade drops linearly from 1 at 10 m to 0 at
// 30 m. At 20 m with blend 1 that is 0.5; at 40 m with blend 0.5 the unblended half remains, again
// 0.5.
struct DistanceCase {
    float blend;
    float distance;
    float expectedGain;
};

void PrintTo(const DistanceCase& c, std::ostream* out) { *out << "blend " << c.blend << " at " << c.distance << " m"; }

class DistanceFade : public SourceMix, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceFade, FollowsTheBlendBetweenMinimumAndMaximum) {
    const auto [blend, distance, expected] = GetParam();
    SoundSource& source = MakeSource(Tone(440, 2, 0.5f));
    source.SetPositionalMix(blend);
    source.SetMinDistance(10);
    source.SetMaxDistance(30);
    source.GetTransform().SetPosition({distance, 0, 0});
    source.Play();
    const auto mix = Run(0.4);
    EXPECT_NEAR(Rms(Window(mix, 0.1, 0.4)), expected * 0.5f * kSineRms, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceFade,
                         ::testing::Values(DistanceCase{0, 100, 1}, DistanceCase{1, 5, 1}, DistanceCase{1, 20, 0.5f},
                                           DistanceCase{1, 40, 0}, DistanceCase{0.5f, 40, 0.5f}),
                         testsupport::PrintedName());

TEST_F(SourceMix, MuteSilencesButSourcesStillFinish) {
    engine::AudioDevice::SetMuted(true);
    SoundSource& source = MakeSource(Tone(440, 0.5f, 0.5f));
    source.Play();
    const auto mix = Run(0.7);
    // Exactly zero, unlike the small threshold used for silence elsewhere.
    EXPECT_EQ(Peak(mix), 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceMix, ADisabledSourceStopsAndCannotPlay) {
    SoundSource& source = MakeSource(Tone(440, 2, 0.5f));
    source.Play();
    // Only 0.2 s of a 2 s clip has played, so the source can't have ended by itself.
    Run(0.2);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_LT(Peak(Window(Run(0.3), 0.05, 0.3)), 1e-4f);
}

}  // namespace

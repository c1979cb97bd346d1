/*
 * Judges filters and positioning by the mixed output alone. The filter cases play a high tone
 * through a loopback mix and compare its level with that of an open path. The panning test opens a
 * stereo loopback device and compares the two channels while the source and the listener change
 * places.
 */
#include "platform/audio/SoundListener.h"

#include <gtest/gtest.h>

#include "platform/audio/LoopbackMix.h"
#include "platform/scene/SceneObject.h"
#include "support/CaseNames.h"

using engine::SoundListener;
using engine::SoundSource;
using testsupport::Rms;

namespace {

class Filters : public testsupport::LoopbackMix {
protected:
    // The level of a high tone through whatever filters apply, relative to the open path.
    static float HighToneGain(SoundSource& source) {
        source.Play();
        // The first 0.1 s is left out, so the onset does not count towards the level.
        const float level = Rms(Window(Run(0.4), 0.1, 0.4));
        source.Stop();
        // The divisor is the RMS of an unfiltered sine of amplitude 0.5, about 0.354. A result of
        // 1 means nothing was taken away, and the source must carry a tone of that amplitude.
        return level / (0.5f * 0.7071f);
    }
};

// A low-pass value of 1 leaves the path open and 0.05 muffles it; `muffled` is the expected
// outcome.
struct FilterCase {
    const char* name;
    float sourceLowPass;
    float listenerLowPass;
    bool ignoreOwnFilter;
    bool ignoreListenerFilter;
    bool muffled;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

class LowPassRouting : public Filters, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LowPassRouting, MuffleHighsUnlessBypassed) {
    const FilterCase& c = GetParam();
    auto& listener = engine::SceneObject::Create("camera").Attach<SoundListener>();
    listener.SetLowPass(c.listenerLowPass);
    SoundSource& source = MakeSource(Tone(8000, 1, 0.5f));
    source.SetLowPass(c.sourceLowPass);
    source.SetIgnoreOwnFilter(c.ignoreOwnFilter);
    source.SetIgnoreListenerFilter(c.ignoreListenerFilter);
    const float gain = HighToneGain(source);
    if (c.muffled) {
        EXPECT_LT(gain, 0.5f);
    } else {
        EXPECT_NEAR(gain, 1.0f, 0.03f);
    }
}

// The last case closes both filters and bypasses only the source's own, so the tone must still
// come out muffled by the listener's.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowPassRouting,
    ::testing::Values(FilterCase{"open", 1, 1, false, false, false},
                      FilterCase{"ownLowPass", 0.05f, 1, false, false, true},
                      FilterCase{"ownLowPassBypassed", 0.05f, 1, true, false, false},
                      FilterCase{"listenerLowPass", 1, 0.05f, false, false, true},
                      FilterCase{"listenerLowPassBypassed", 1, 0.05f, false, true, false},
                      FilterCase{"bothButOnlyOwnBypassed", 0.05f, 0.05f, true, false, true}),
    testsupport::PrintedName());

// Stereo output, to hear where a sound sits.
class Panning : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine::AudioDevice::Open({.useSystemDevice = false}), engine::AudioOutput::Loopback); }
    void TearDown() override { engine::Engine::Reset(); }

    // Left and right levels of a tone at `position`.
    static std::pair<float, float> Levels(SoundSource& source, engine::Vector3 position) {
        source.GetTransform().SetPosition(position);
        // Six frames pass unmeasured, so that the new position has taken effect before the sums
        // begin.
        engine::Engine::RunFrames(6);
        double left = 0, right = 0;
        for (int f = 0; f < 12; ++f) {
            engine::Engine::RunFrame();
            const auto mix = engine::AudioDevice::LastMix();
            // Samples are interleaved, left at even and right at odd indices.
            for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
                left += mix[i] * mix[i];
                right += mix[i + 1] * mix[i + 1];
            }
        }
        // These are sums of squares, so a factor of 3 between them is about 1.7 in amplitude.
        return {static_cast<float>(left), static_cast<float>(right)};
    }
};

TEST_F(Panning, ASpatialSoundSitsWhereItIsAsTheListenerHearsIt) {
    auto& source = engine::SceneObject::Create("source").Attach<SoundSource>();
    source.SetClip(engine::AudioClip::FromSamples("tone", testsupport::Sine(440, 4, 0.3f), 1, 48000));
    source.SetLoop(true);
    source.SetMaxDistance(1000);
    source.Play();

    const auto [centreL, centreR] = Levels(source, {20, 0, 0});
    EXPECT_NEAR(centreL / centreR, 1.0f, 0.01f) << "a plain sound has no place";

    // From here on the position counts. With no listener in the scene yet, x = 20 is heard on the
    // right.
    source.SetPositionalMix(1);
    const auto [rightL, rightR] = Levels(source, {20, 0, 0});
    EXPECT_GT(rightR, 3 * rightL);

    auto& camera = engine::SceneObject::Create("camera");
    camera.Attach<SoundListener>();
    // The listener now stands at x = 40, which puts the source 20 units to its left.
    camera.GetTransform().SetPosition({40, 0, 0});
    const auto [leftL, leftR] = Levels(source, {20, 0, 0});
    EXPECT_GT(leftL, 3 * leftR) << "the listener moved past it";

    // Half a turn about the vertical axis swaps the sides while both positions stay the same.
    camera.GetTransform().SetEulerAngles({0, 180, 0});
    const auto [turnedL, turnedR] = Levels(source, {20, 0, 0});
    EXPECT_GT(turnedR, 3 * turnedL) << "the listener turned round";
}

}  // namespace

/*
 * Checks by ear, in numbers, what a reverb zone adds to a sound. A short clap goes through the
 * loopback device and the tests measure what still sounds after the clap itself is over, with and
 * without a zone in reach. The last test needs no device and checks the preset table alone.
 */
#include "platform/audio/ReverbZone.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/audio/LoopbackMix.h"
#include "platform/scene/SceneObject.h"

using engine::SoundSource;
using engine::ReverbPreset;
using engine::ReverbZone;
using testsupport::Peak;
using testsupport::Rms;

namespace {

class ReverbMix : public testsupport::LoopbackMix {
protected:
    // A short burst of noise: a clap to hear the room by.
    static std::shared_ptr<engine::AudioClip> Clap() {
        // The fixed seed makes every clap the same samples, which the sample-by-sample comparison
        // of two mixes below relies on.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        // 48000 / 20 is 2400 samples, or 50 ms, so the clap is well over before any window that is
        // searched for a tail.
        std::vector<float> s(kRate / 20);
        for (float& v : s) v = noise(random);
        return engine::AudioClip::FromSamples("clap", std::move(s), 1, kRate);
    }

    static ReverbZone& MakeZone(ReverbPreset preset) {
        auto& zone = engine::SceneObject::Create("zone").Attach<ReverbZone>();
        zone.SetPreset(preset);
        zone.SetMinDistance(10);
        zone.SetMaxDistance(20);
        return zone;
    }

    // The mix of one clap; its tail is what sounds from 0.3 s on.
    static std::vector<float> ClapThrough(SoundSource& source) {
        source.PlayOnce(Clap());
        return Run(1.5);
    }
};

TEST_F(ReverbMix, ACaveZoneLengthensTheTailAndABypassingSourceIsUntouched) {
    // The reference has to be recorded before the zone exists.
    SoundSource& dry = MakeSource();
    const auto reference = ClapThrough(dry);
    EXPECT_LT(Peak(Window(reference, 0.1, 1.5)), 1e-4f) << "no room, no tail";

    MakeZone(ReverbPreset::Cave);
    const auto cave = ClapThrough(dry);
    EXPECT_GT(Rms(Window(cave, 0.3, 1.0)), 0.01f);
    EXPECT_GT(Rms(Window(cave, 1.0, 1.5)), 0.002f) << "a cave rings on for seconds";

    SoundSource& bypassing = MakeSource();
    bypassing.SetIgnoreReverbZones(true);
    // The cave's own tail from the previous clap would otherwise leak into the bypassing source's
    // mix and count as a difference.
    Run(8);  // let the cave fall silent first
    const auto bypassed = ClapThrough(bypassing);
    // Must hold before the loop, which indexes both mixes by the length of one.
    ASSERT_EQ(bypassed.size(), reference.size());
    float difference = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) difference = std::max(difference, std::fabs(bypassed[i] - reference[i]));
    EXPECT_LT(difference, 1e-4f);
}

TEST_F(ReverbMix, AZoneFadesOutTowardsItsMaximumDistanceAndStopsWhenDisabled) {
    ReverbZone& zone = MakeZone(ReverbPreset::Cave);
    EXPECT_FLOAT_EQ(zone.Reach({5, 0, 0}), 1);
    // Halfway between the distances 10 and 20: (20 - 15) / (20 - 10) = 0.5.
    EXPECT_FLOAT_EQ(zone.Reach({15, 0, 0}), 0.5f);
    EXPECT_FLOAT_EQ(zone.Reach({25, 0, 0}), 0);

    SoundSource& far = MakeSource();
    far.GetTransform().SetPosition({25, 0, 0});
    EXPECT_LT(Peak(Window(ClapThrough(far), 0.2, 1.5)), 1e-4f);

    SoundSource& near = MakeSource();
    // This source is left where it was created. The same source gets its tail back once the zone
    // is enabled again, so the silence comes from the zone being off and not from the distance.
    zone.SetEnabled(false);
    EXPECT_LT(Peak(Window(ClapThrough(near), 0.2, 1.5)), 1e-4f);
    zone.SetEnabled(true);
    EXPECT_GT(Rms(Window(ClapThrough(near), 0.3, 1.0)), 0.01f);
}

TEST(ReverbPresets, NumbersFollowTheEnvironmentList) {
    EXPECT_EQ(engine::ReverbPresetFromNumber(0), ReverbPreset::Off);
    EXPECT_EQ(engine::ReverbPresetFromNumber(9), ReverbPreset::Cave);
    EXPECT_EQ(engine::ReverbPresetFromNumber(26), ReverbPreset::Psychotic);
    // 26 is the last valid number; one past either end gives no preset instead of the nearest one.
    EXPECT_EQ(engine::ReverbPresetFromNumber(27), std::nullopt);
    EXPECT_EQ(engine::ReverbPresetFromNumber(-1), std::nullopt);
    // Off has no property set at all, so callers must check for null before reading one.
    EXPECT_EQ(engine::ReverbProperties(ReverbPreset::Off), nullptr);
    ASSERT_NE(engine::ReverbProperties(ReverbPreset::Cave), nullptr);
    EXPECT_FLOAT_EQ(engine::ReverbProperties(ReverbPreset::Cave)->flDecayTime, 2.91f);
    EXPECT_EQ(engine::ToString(ReverbPreset::StoneCorridor), "StoneCorridor");
}

}  // namespace

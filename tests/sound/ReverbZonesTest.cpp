/*
 * Tells reverbs apart by ear: a burst of noise is played and the level left well after it has
 * ended is measured. The fixture lays a global cave reverb over everything and a local padded-cell
 * zone between two gates, then moves a guest through the first gate with Walk. Entering swaps the
 * global reverb for the local one; leaving or restarting swaps it back. Tail takes over nine
 * seconds of simulated time, so physics and pending trigger reports also advance while it listens.
 */
#include <gtest/gtest.h>

#include <random>

#include "content/CollisionLayers.h"
#include "content/templates/SoundTemplates.h"
#include "platform/assets/Assets.h"
#include "platform/audio/LoopbackMix.h"
#include "platform/audio/ReverbZone.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Layers.h"
#include "sound/GlobalReverbZone.h"
#include "sound/LocalReverbZone.h"

using engine::ReverbPreset;
using testsupport::Rms;

namespace {

constexpr float kEverywhere = 1000;

// A cave over the whole scene, and a padded cell between two gates at x 3.5 (inwards to the
// right) and x 20 (inwards to the left); a guest stands at x 0.
class ReverbZones : public testsupport::LoopbackMix {
protected:
    void SetUp() override {
        LoopbackMix::SetUp();
        content::ConfigureCollisionLayers();
        content::RegisterSoundTemplates();
        auto& globalObject = engine::SceneObject::Create("Global Reverb");
        auto& cave = globalObject.Attach<engine::ReverbZone>();
        cave.SetPreset(ReverbPreset::Cave);
        // Both the guest and the clapper stay far within the minimum distance of 1000, so distance
        // does not weaken the reverb and the tails can be compared.
        cave.SetMinDistance(kEverywhere);
        cave.SetMaxDistance(2 * kEverywhere);
        globalObject.Attach<GlobalReverbZone>();

        engine::SceneObject* spawned = engine::Assets::Spawn("Local Reverb Zone");
        ASSERT_NE(spawned, nullptr);
        local = spawned->Find<LocalReverbZone>();
        local->usedAsNormalObject = true;  // no stage manager here
        // Each gate vector holds x, y and an angle in degrees; 180 turns the second gate round so
        // that it faces the first.
        local->SetOptionValue({.intOption = static_cast<int>(ReverbPreset::PaddedCell), .floatOption1 = kEverywhere,
                               .floatOption2 = 2 * kEverywhere, .vectorOption1 = {3.5f, 0, 0}, .vectorOption2 = {20, 0, 180}});

        auto& guest = engine::SceneObject::Create("Guest");
        // The guest needs the player's layer for the gate to take notice of it.
        guest.SetLayer(engine::Layers::IndexOf("Player"));
        guest.Attach<engine::RigidBody>().SetRotationLocked(true);
        guest.Attach<engine::BoxCollider>().SetSize({0.6f, 1, 1});
        runner = &guest.Attach<testsupport::Runner>(engine::Vector3{0, 0, 0});
        body = guest.Find<engine::RigidBody>();
        clapper = &MakeSource();
    }

    // Covers speed times seconds, so 5 for 1.2 s goes from x 0 to x 6. The last 0.1 s at rest
    // gives the gate time to report before a test looks at the zone.
    void Walk(float speed, double seconds) {
        runner->velocity_ = {speed, 0, 0};
        Run(seconds);
        runner->velocity_ = {};
        Run(0.1);
    }

    // The tail of one clap, after the reverb of the last one has died away.
    float Tail() {
        Run(8);
        // The fixed seed makes each clap the same noise, so a difference between two tails comes
        // from the reverb and not from the clap.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
        // One twentieth of a second of samples, a clap of 50 ms.
        std::vector<float> s(kRate / 20);
        for (float& v : s) v = noise(random);
        clapper->PlayOnce(engine::AudioClip::FromSamples("clap", std::move(s), 1, kRate));
        // Listening starts at 0.5 s, 0.45 s after the clap has ended, so only the reverb is left
        // in the window.
        return Rms(Window(Run(1.2), 0.5, 1.2));
    }

    // The scene owns these objects; SetUp fills the pointers anew for each test.
    LocalReverbZone* local = nullptr;
    testsupport::Runner* runner = nullptr;
    engine::RigidBody* body = nullptr;
    engine::SoundSource* clapper = nullptr;
};

TEST_F(ReverbZones, TheLocalReverbReplacesTheCaveWhileTheGuestIsInsideUntilItLeavesOrRestarts) {
    const float cave = Tail();
    // The later checks are ratios to this level, so it must first be clearly above silence or they
    // would mean nothing.
    EXPECT_GT(cave, 0.002f) << "the cave rings on";
    Walk(5, 1.2);  // to x 6, through the first gate
    EXPECT_TRUE(local->IsUsed());
    EXPECT_LT(Tail(), cave / 10) << "a padded cell has no tail to speak of";
    Walk(-5, 1.2);  // back out the way it came
    EXPECT_FALSE(local->IsUsed());
    EXPECT_GT(Tail(), cave * 0.8f);

    Walk(5, 1.2);
    ASSERT_TRUE(local->IsUsed());
    // The zone is restarted while the guest still stands inside, so the gate notices the jump only
    // in a later physics step, after the zone has gone idle.
    local->Restart();  // a level restart, which sends the guest back to x 0
    // Body and transform are both moved, so that they agree on the position before the next step.
    body->SetPosition({0, 0, 0});
    body->Object().GetTransform().SetPosition({0, 0, 0});
    EXPECT_GT(Tail(), cave * 0.8f);
    EXPECT_FALSE(local->IsUsed()) << "the gate's late report of the jump leaves the zone idle";
    Walk(5, 1.2);
    EXPECT_TRUE(local->IsUsed()) << "and the next crossing runs it again";
}

TEST_F(ReverbZones, RunsAndRestartsCountNothingAndOptionsReadBackInWholeTurns) {
    auto& otherObject = engine::SceneObject::Create("Other");
    otherObject.Attach<engine::ReverbZone>().SetEnabled(false);
    // A second zone on an object with its own, disabled reverb; it is run by hand and needs no
    // gates.
    auto& other = otherObject.Attach<LocalReverbZone>();
    other.usedAsNormalObject = true;
    engine::ReverbZone* global = GlobalReverbZone::Current();
    ASSERT_NE(global, nullptr);
    local->Run();
    other.Run();
    EXPECT_FALSE(global->IsEnabled());
    other.Restart();
    EXPECT_TRUE(global->IsEnabled()) << "no count of running zones: the first one still runs";
    EXPECT_TRUE(local->ReverbZone()->IsEnabled());
    // Switched off by hand so that the next call has something to reveal: a restart that acted on
    // an idle zone would switch it on again.
    global->SetEnabled(false);
    other.Restart();  // idle: nothing
    EXPECT_FALSE(global->IsEnabled());
    global->SetEnabled(true);

    // The angle -90 reads back as 270, since -90 + 360 = 270; 90 is already within one turn and
    // comes back as it is.
    local->SetOptionValue({.intOption = 3, .floatOption1 = 5, .floatOption2 = 20, .vectorOption1 = {10, 2, 90},
                           .vectorOption2 = {30, 2, -90}});
    const stage::OptionValue read = local->GetOptionValue();
    EXPECT_EQ(read.intOption, 3);
    EXPECT_FLOAT_EQ(read.floatOption1, 5);
    EXPECT_FLOAT_EQ(read.floatOption2, 20);
    EXPECT_NEAR(read.vectorOption1.x, 10, 1e-4);
    EXPECT_NEAR(read.vectorOption1.z, 90, 1e-3);
    EXPECT_NEAR(read.vectorOption2.x, 30, 1e-4);
    EXPECT_NEAR(read.vectorOption2.z, 270, 1e-3);
    EXPECT_FALSE(read.boolOption);

    stage::OptionValue unknown = read;
    unknown.intOption = 99;
    // The capture has to exist before the call whose error it is to catch.
    const engine::LogCapture log;
    local->SetOptionValue(unknown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no reverb preset 99"));
    EXPECT_EQ(local->GetOptionValue().intOption, 3) << "an unknown preset keeps the one it had";
}

}  // namespace

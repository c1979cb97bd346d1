/*
 * Plays particle systems through engine frames, as a game would, and counts what is alive after a
 * given number of them. The tests cover bursts and steady rates, the action taken when a system
 * ends, gravity, the particle maximum, collision reports and catching up after a rest. MakeSystem
 * returns a system on an inactive object; a test fills in the settings and then activates the
 * object, which starts playback. The expected counts take a frame as a sixtieth of a second.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }

    // A system that does not start by itself, so each test sets it up first.
    ParticleSystem& MakeSystem(Vector3 at = {}) {
        auto& o = SceneObject::Create("effect");
        o.GetTransform().SetPosition(at);
        // Has to come before the system is attached, because a system plays as soon as it is
        // enabled.
        o.Deactivate();
        auto& system = o.Attach<ParticleSystem>();
        system.emission.rateOverTime = 0;
        return system;
    }
};

TEST_F(Particles, BurstsAndRateEmitTheirCountsAndLivesEnd) {
    ParticleSystem& system = MakeSystem();
    system.main.duration = 2;
    system.main.lifetime = 0.5f;
    // The second burst comes twice, at 1 and 1.25 s. With lives of 0.5 s, its first three
    // particles last until 1.5 s, so both cycles are alive together at the last check and make 6.
    system.emission.bursts = {{0, 5, 1, 0}, {1, 3, 2, 0.25f}};
    system.Object().Activate();  // plays on enable
    Engine::RunFrame();
    EXPECT_EQ(system.Particles().size(), 5u);
    Engine::RunFrames(60);  // to 1.02 s: the first burst's particles are gone, the second's came
    EXPECT_EQ(system.Particles().size(), 3u);
    Engine::RunFrames(15);  // the second cycle of the second burst at 1.25 s
    EXPECT_EQ(system.Particles().size(), 6u);

    ParticleSystem& steady = MakeSystem();
    steady.main.looping = true;
    // Far longer than the second that is run, so 30 particles a second add up to about 30 with no
    // deaths.
    steady.main.lifetime = 10;
    steady.main.maxParticles = 1000;
    steady.emission.rateOverTime = 30;
    steady.Object().Activate();
    Engine::RunFrames(60);
    EXPECT_NEAR(static_cast<double>(steady.Particles().size()), 30.0, 1.0);
}

TEST_F(Particles, AFinishedSystemDeactivatesItsObjectWhenAskedTo) {
    ParticleSystem& system = MakeSystem();
    system.main.duration = 0.2f;
    system.main.lifetime = 0.5f;
    system.main.stopAction = ParticleStopAction::Deactivate;
    system.emission.bursts = {{0, 4, 1, 0}};
    system.Object().Activate();
    // About 0.33 s: the duration of 0.2 s is over, but the particles live until 0.5 s, and the
    // stop action waits for the last of them. The next 20 frames take it past that.
    Engine::RunFrames(20);
    EXPECT_TRUE(system.Object().IsActive()) << "particles still alive";
    Engine::RunFrames(20);
    EXPECT_FALSE(system.Object().IsActive());
    system.Object().Activate();
    EXPECT_TRUE(system.IsPlaying()) << "waking it plays it again";
}

TEST_F(Particles, GravityPullsAndTheMaximumHolds) {
    ParticleSystem& system = MakeSystem();
    system.main.gravityModifier = 1;
    system.main.speed = 0;
    system.main.lifetime = 5;
    // The burst asks for 10 particles, and those beyond the maximum are never emitted.
    system.main.maxParticles = 3;
    system.emission.bursts = {{0, 10, 1, 0}};
    system.Object().Activate();
    Engine::RunFrames(61);
    ASSERT_EQ(system.Particles().size(), 3u);
    // Starting at rest, a particle falls at about 9.81 after one second. The tolerance of 0.2
    // covers a frame more or less, which changes the speed by about 0.16.
    EXPECT_NEAR(system.Particles()[0].velocity.y, -9.81f, 0.2f);
}

TEST_F(Particles, HitsOnAColliderAreReportedTogetherInOrder) {
    auto& wall = SceneObject::Create("wall");
    wall.GetTransform().SetPosition({0, 3, 0});
    wall.Attach<BoxCollider>().SetSize({10, 1, 1});
    Engine::RunFrame(0.02);  // the wall enters the physics world

    ParticleSystem& system = MakeSystem();
    // All three particles leave the same point at the same speed, so they meet the wall in the
    // same step and share one report.
    system.shape.type = EmitterShape::Point;
    system.main.speed = 10;
    system.main.lifetime = 2;
    system.collision.enabled = true;
    system.collision.reportCollisions = true;
    system.emission.bursts = {{0, 3, 1, 0}};
    int reports = 0;
    std::size_t hits = 0;
    system.OnParticleCollision.Add([&](Collider& other, std::span<const ParticleCollision> events) {
        ++reports;
        hits += events.size();
        EXPECT_EQ(&other.Object(), &wall);
        for (const auto& e : events) EXPECT_NEAR(e.intersection.y, 2.5f, 0.05f);
    });
    system.Object().Activate();
    // Half a second: the wall's lower face at y 2.5 is hit after 0.25 s, and the rest is too short
    // for a second hit.
    Engine::RunFrames(30);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(hits, 3u);
    for (const Particle& p : system.Particles()) EXPECT_LT(p.position.y, 2.5f) << "they bounced back";
}

}  // namespace

namespace {

// Woken from a rest, a system holds what it would hold had it run all along.
TEST_F(Particles, AWokenSystemCatchesUpOnItsRest) {
    struct Case {
        const char* name;
        bool looping;
        float restSeconds;
        int alive;  // particles once woken, to within 1
        bool stillActive;
    };
    // The looping system emits 30 a second with lives of one second, so it settles at 30. After
    // half a second's rest the burst's particles are only about half way through their lives;
    // after five seconds they are gone and the stop action has run.
    const Case cases[] = {
        {"a looping system is as full as ever", true, 5, 30, true},
        {"a short rest keeps the burst's particles", false, 0.5f, 10, true},
        {"a one-shot that ended has switched itself off", false, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeSystem();
        system.main.looping = c.looping;
        system.main.duration = 1;
        system.main.lifetime = 1;
        system.main.maxParticles = 1000;
        system.main.stopAction = ParticleStopAction::Deactivate;
        system.emission.rateOverTime = c.looping ? 30.0f : 0.0f;
        if (!c.looping) system.emission.bursts = {{0, 10, 1, 0}};
        system.Object().Activate();
        Engine::RunFrame();
        system.SetResting(true);
        // Compared after the rest, to show that the frames in between neither emitted nor removed
        // anything.
        const std::size_t before = system.Particles().size();
        Engine::RunFrames(static_cast<int>(c.restSeconds * 60));
        EXPECT_EQ(system.Particles().size(), before) << "resting, it simulates nothing";
        // The catching up happens inside this call: the checks follow with no frame between, and
        // even the stop action has already switched the object off.
        system.SetResting(false);
        EXPECT_NEAR(static_cast<double>(system.Particles().size()), c.alive, 1.0);
        EXPECT_EQ(system.Object().IsActive(), c.stillActive);
        system.Object().Destroy();
        Engine::RunFrame();
    }
}

}  // namespace

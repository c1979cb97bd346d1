/*
 * Tests the flight that carries the player character to a target, started directly through Fly or
 * by way of a stage restart. A flight runs through three phases on one clock: 3 s hovering in
 * place, 2 s steering to the target and 1 s re-forming there, 6 s in all. The fixture lets her
 * settle on the ground, remembers where she stands and counts OnRestart events, which are expected
 * once for an accepted flight and not at all for a refused one.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/render/ParticleSystem.h"
#include "objects/MovingBox.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Time.h"
#include "platform/core/Log.h"
#include "stage/StageManager.h"

namespace {

class FlightTest : public testsupport::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Block("Ground", -50, -1, 50, 0);
        Spawn({0, 0, 0});
        character->OnRestart.Add([this] { ++restarts; });
        Steps(20);
        // Read only after the settling steps, because the hover check compares her position with
        // it to within 1e-3.
        start = Feet();
    }

    const engine::Vector3 target{-10, 5, 0};
    engine::Vector3 start;
    int restarts = 0;
};

TEST_F(FlightTest, HoversThreeSecondsSteersTwoAndReformsInOne) {
    character->Fly(target, true, 2);
    EXPECT_TRUE(character->NowInFly());
    EXPECT_FALSE(character->Collider()->IsEnabled());
    EXPECT_TRUE(character->flyVfx->Object().IsActive());
    EXPECT_TRUE(character->IsFaceLeft());
    EXPECT_EQ(restarts, 1);
    character->Fly({0, 0, 0}, false, 2);
    EXPECT_EQ(restarts, 1) << "a second flight is ignored";

    // Each phase change is checked 0.1 s before and after it is due: 2.9 and 3.1 s for the end of
    // the hover, 4.9 and 5.1 s for the arrival, 5.9 and 6.1 s for the end of the re-forming.
    Seconds(2.9);
    EXPECT_TRUE(engine::math::Approximately(Feet(), start, 1e-3)) << "hovering where she was";
    Seconds(0.2);
    EXPECT_LT(Feet().x, start.x - 0.05f) << "steering";
    Seconds(1.8);  // 4.9 s
    EXPECT_FALSE(character->Collider()->IsEnabled());
    Seconds(0.2);  // 5.1 s
    EXPECT_TRUE(engine::math::Approximately(Feet(), target, 1e-4));
    // The collider returns on arrival, about a second before NowInFly() ends, so the two must not
    // be taken for the same span.
    EXPECT_TRUE(character->Collider()->IsEnabled());
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_TRUE(character->NowInFly()) << "re-forming";
    EXPECT_TRUE(character->Animator()->IsInState("Crouch"));
    EXPECT_FALSE(character->flyVfx->IsPlaying()) << "the wisp stops emitting and fades";
    Seconds(0.8);  // 5.9 s
    EXPECT_TRUE(character->NowInFly());
    Seconds(0.2);
    EXPECT_FALSE(character->NowInFly());
    EXPECT_FALSE(character->flyVfx->Object().IsActive());
    EXPECT_EQ(character->CurrentJumpCount(), 0);
}

TEST_F(FlightTest, ATargetMovedMidFlightIsWhereSheArrives) {
    character->Fly(target, false, 2);
    Seconds(4);
    const engine::Vector3 moved{8, 2, 0};
    character->SetFlyTargetPosition(moved);
    // At 4 s she has been steering toward x = -10 for one second; a single step must be enough to
    // turn her velocity to the right.
    Steps(1);
    EXPECT_GT(character->Rigidbody()->Velocity().x, 0) << "turns toward the new target at once";
    // This makes about 5.2 s in total, so a new target must not push back the arrival due at 5 s.
    Seconds(1.2);
    EXPECT_TRUE(engine::math::Approximately(Feet(), moved, 1e-4));
}

TEST_F(FlightTest, ARestartStopsSlowMotionAtOnce) {
    character->StartSlow();
    ASSERT_TRUE(character->NowSlowMotion());
    const engine::LogCapture noLevels;  // a bare stage manager finds no chapter to load
    stage::StageManager& manager = engine::SceneObject::Create("Stage").Attach<stage::StageManager>();
    auto& point = engine::SceneObject::Create("Checkpoint");
    point.GetTransform().SetPosition(target);
    manager.SetRestartPoint(&point.GetTransform());
    // The restart works through a flight, which both ends the slow motion and makes the second
    // Restart below do nothing while it lasts.
    manager.Restart();
    EXPECT_TRUE(character->NowInFly());
    EXPECT_FALSE(character->NowSlowMotion());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    character->StartSlow();
    EXPECT_FALSE(character->NowSlowMotion()) << "not while flying";
    manager.Restart();
    EXPECT_EQ(restarts, 1) << "refused during a flight";
}

TEST_F(FlightTest, AnAirJumpsCapsuleHeightOutlastsTheFlight) {
    character->Jump();
    Steps(15);
    // The 15 steps, 0.3 s, outlast the 0.2 s lock-out after a take-off, so this press counts as an
    // air jump and shrinks the capsule.
    character->Jump();
    Steps(1);
    ASSERT_FLOAT_EQ(character->Collider()->Height(), 1.8f);
    character->Fly(target, false, 2);
    Seconds(6.1);
    EXPECT_FALSE(character->NowInFly());
    EXPECT_FLOAT_EQ(character->Collider()->Height(), 1.8f) << "arrival is no landing";
}

TEST_F(FlightTest, ARiddenBoxIsDroppedAtTheStart) {
    auto& boxObject = engine::SceneObject::Create("Box");
    // The box lies 30 units away from her, so she rides it only because the setter below says so,
    // not through contact.
    boxObject.GetTransform().SetPosition({30, -0.5f, 0});
    auto& box = boxObject.Attach<MovingBox>();
    character->SetCurrentMovingBox(&box);
    ASSERT_TRUE(character->Animator()->GetBool(engine::NameId("LoseBalance")));
    character->Fly(target, false, 2);
    EXPECT_EQ(character->CurrentMovingBox(), nullptr);
    EXPECT_FALSE(character->Animator()->GetBool(engine::NameId("LoseBalance")));
}

}  // namespace

namespace {

// Runs the whole path from key to flight: one step after the press, the position and the facing
// set on the manager must have reached her.
TEST_F(FlightTest, TheRestartKeyFliesHerToTheRestartPoint) {
    const engine::LogCapture noLevels;  // a bare stage manager finds no chapter to load
    auto& manager = engine::SceneObject::Create("Stage").Attach<stage::StageManager>();
    auto& point = engine::SceneObject::Create("Checkpoint");
    point.GetTransform().SetPosition(target);
    manager.SetRestartPoint(&point.GetTransform());
    manager.SetFaceLeftOnRestart(true);
    const int keyboard = engine::InputFeed::Connect(engine::DeviceKind::Keyboard);
    engine::InputFeed::Press(keyboard, "r");
    Steps(1);
    EXPECT_TRUE(character->NowInFly());
    EXPECT_TRUE(character->IsFaceLeft());
    EXPECT_EQ(character->FlyTargetPosition(), target);
}

}  // namespace

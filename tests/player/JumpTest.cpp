/*
 * Tests the player character's jumps: take-off, the air-jump limit, the speed override, the head
 * bump and the effects tied to dashes and feathers. Jump() takes the press, while the take-off
 * itself, with its speed and OnJump event, is expected in the next step, so the tests step before
 * looking at `takeOffs`. A step is 0.02 s and plain gravity takes 0.3 off the vertical speed in
 * it, which is where several expected numbers come from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/LoopSFXPlayer.h"
#include "PlayerFixture.h"
#include "core/GameManager.h"
#include "objects/Dash.h"
#include "objects/Feather.h"
#include "platform/render/ParticleSystem.h"
#include "platform/input/InputFeed.h"

namespace {

class JumpTest : public testsupport::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Block("Ground", -50, -1, 50, 0);
        Spawn({0, 0, 0});
        character->OnJump.Add([this](int count) { takeOffs.push_back(count); });
        Steps(2);
    }

    // Holds the jump count passed by each OnJump event, so {1, 2} means a ground jump followed by
    // an air jump.
    std::vector<int> takeOffs;
};

TEST_F(JumpTest, TheJumpKeyTakesOffInTheFrameThatSeesIt) {
    const int keyboard = engine::InputFeed::Connect(engine::DeviceKind::Keyboard);
    engine::InputFeed::Press(keyboard, "space");
    Steps(1);
    EXPECT_EQ(takeOffs, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(character->YSpeed(), 10);
    EXPECT_TRUE(character->NowJustJump());
    EXPECT_TRUE(character->NowJump());
    Steps(1);
    EXPECT_FALSE(character->IsGrounded());
    EXPECT_FALSE(character->JustFall());
    // One step after take-off: 10 - 0.3 = 9.7.
    EXPECT_NEAR(character->YSpeed(), 9.7f, 1e-5) << "a counted jump rises under plain gravity";
    EXPECT_GT(character->Rigidbody()->Velocity().y, 9);
}

TEST_F(JumpTest, AirJumpIsLockedOutFor0Point2SecondsAndAThirdIsRefused) {
    character->Jump();
    Steps(1);
    ASSERT_EQ(takeOffs.size(), 1u);
    Steps(5);  // 0.1 s after take-off
    character->Jump();
    Steps(1);
    EXPECT_EQ(takeOffs.size(), 1u);
    EXPECT_EQ(character->CurrentJumpCount(), 1);
    // The lock-out lasts 10 steps of 0.02 s. The refused press came 5 steps after take-off; the
    // next one comes 12 steps after it and is accepted.
    Steps(6);  // 0.25 s
    EXPECT_FALSE(character->NowJustJump());
    character->Jump();
    EXPECT_FLOAT_EQ(character->Collider()->Height(), 1.8f) << "the air jump shrinks the capsule";
    Steps(1);
    EXPECT_EQ(takeOffs, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(character->YSpeed(), 10);
    Steps(15);
    // The lock-out is long over by now, so this press can only be refused by the limit of two
    // jumps.
    character->Jump();
    Steps(1);
    EXPECT_EQ(takeOffs.size(), 2u);
    StepUntil([&] { return character->IsGrounded(); });
    EXPECT_FLOAT_EQ(character->Collider()->Height(), 2) << "landing restores the standing height";
    EXPECT_EQ(character->CurrentJumpCount(), 0);
}

// The assist gives one more air jump, and only one.
TEST_F(JumpTest, TheExtraAirJumpAssistAllowsAThirdJumpAndNoFourth) {
    GameManager::SetExtraAirJump(true);
    for (int press = 0; press < 4; ++press) {
        character->Jump();
        Steps(15);  // past the 0.2 s lock-out, still in the air
    }
    EXPECT_EQ(takeOffs, (std::vector<int>{1, 2, 3}));
    StepUntil([&] { return character->IsGrounded(); });
    EXPECT_EQ(character->CurrentJumpCount(), 0);
}

TEST_F(JumpTest, PressedTwiceBeforeTakeOffKeepsTheAirJump) {
    character->Jump();
    // Still on the ground with a take-off pending, so this press must not be counted as the air
    // jump; the count stays at 1.
    character->Jump();
    EXPECT_EQ(character->CurrentJumpCount(), 1);
    Steps(1);
    EXPECT_EQ(takeOffs, (std::vector<int>{1}));
    Steps(15);
    character->Jump();
    Steps(1);
    EXPECT_EQ(takeOffs, (std::vector<int>{1, 2}));
}

TEST_F(JumpTest, AnOverrideIsUsedOnceAndClampedInTheAir) {
    character->SetTempJumpSpeedOverride(50);
    character->Jump();
    Steps(1);
    EXPECT_FLOAT_EQ(character->YSpeed(), 50);
    // Taking off uses up the override, which falls back to the normal speed of 10 for later jumps.
    EXPECT_FLOAT_EQ(character->TempJumpSpeedOverride(), 10);
    Steps(1);
    // Gravity alone would leave 50 - 0.3 = 49.7; the limit on airborne speed brings it down to 30.
    EXPECT_FLOAT_EQ(character->YSpeed(), 30);
}

TEST_F(JumpTest, AHeadBumpStopsTheRiseOnce) {
    // The underside is 3 above the ground and she stands 2 tall, so she bumps after rising about
    // 1, far short of the 3.3 or so that a take-off at 10 would reach.
    Block("Ceiling", -50, 3, 50, 4);
    std::vector<float> rise;
    Watch([&] {
        // Either condition is enough, so the take-off step is recorded even if she still counts as
        // grounded in it.
        if (character->NowJump() || !character->IsGrounded()) rise.push_back(character->YSpeed());
    });
    character->Jump();
    StepUntil([&] { return character->IsHeadCollided(); }, 30);
    // Stepping stops as soon as the bump is reported, so the last sample belongs to that step.
    const std::size_t bump = rise.size() - 1;
    EXPECT_NEAR(rise[bump], -0.3f, 1e-5) << "zeroed, then one step of gravity";
    StepUntil([&] { return character->IsGrounded(); });
    // From -0.3 the speed must go on to -0.6, -0.9 and so forth; a second zeroing would break the
    // chain. The final sample is left out because it borders on the landing, where gravity need
    // not be the only influence.
    for (std::size_t i = bump + 1; i + 1 < rise.size(); ++i) {
        EXPECT_NEAR(rise[i], rise[i - 1] - 0.3f, 1e-4) << "never zeroed again, step " << i;
    }
    EXPECT_FALSE(character->IsHeadCollided()) << "landing re-arms the head probe";
    EXPECT_LT(Feet().y, 0.05f);
}

TEST_F(JumpTest, NoJumpOutOfPlayOrInFlight) {
    PlayerCharacter::SetNowInPlay(false);
    character->Jump();
    // Play is switched back on first, so that the second press is refused because of the flight
    // alone.
    PlayerCharacter::SetNowInPlay(true);
    character->Fly({0, 0, 0}, false, 2);
    character->Jump();
    // An accepted press would take off only in a step, so without these the list would be empty in
    // any case.
    Steps(2);
    EXPECT_TRUE(takeOffs.empty());
}

}  // namespace

namespace {

TEST_F(JumpTest, DashesAndFeathersTintTheTrailWhileTheyAct) {
    auto& trail = *character->movementParticle;
    // Taken before any tint, because clearing the dash and clearing the feather must each bring
    // this colour back.
    const engine::Color own = trail.main.startColor.min;
    auto& dash = engine::SceneObject::Create("Dash").Attach<Dash>();
    dash.characterColor = {1, 0, 0};
    character->SetCurrentDash(&dash);
    EXPECT_EQ(trail.main.startColor.max, (engine::Color{1, 0, 0}));
    character->SetCurrentDash(nullptr);
    EXPECT_EQ(trail.main.startColor.min, own);

    auto& feather = engine::SceneObject::Create("Feather").Attach<Feather>();
    feather.movementParticleColor = {0, 0, 1};
    character->SetCurrentFeather(&feather);
    EXPECT_EQ(trail.main.startColor.min, (engine::Color{0, 0, 1}));
    character->gravity = 3;  // as a feather lightens her
    character->Jump();
    Steps(1);
    EXPECT_TRUE(character->featherSfxPlayer->NowPlaying()) << "the floating loop";
    EXPECT_FALSE(character->featherJumpVfx->Object().IsActive());
    // Taking the feather away in mid-air must do three things at once: show the jump effect, stop
    // the loop and restore the trail's colour.
    character->SetCurrentFeather(nullptr);
    EXPECT_TRUE(character->featherJumpVfx->Object().IsActive()) << "the feather's end";
    EXPECT_FALSE(character->featherSfxPlayer->NowPlaying());
    EXPECT_EQ(trail.main.startColor.min, own);
}

}  // namespace

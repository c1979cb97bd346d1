/*
 * Pins the heroine's running, falling, landing and turning to exact numbers, one physics step at a
 * time. A test lays out its blocks, spawns her, and then steps the engine; the blocks come first
 * because Spawn steps the level once so that her first probes find them. Values that hold only
 * inside a step are caught by a watcher, which has to be added after she is spawned to run after
 * her. The dust tests count the effect copies that wake from her jump effect caller.
 */
#include <string>

#include <gtest/gtest.h>

#include <vector>

#include "particles/VfxCaller.h"
#include "PlayerFixture.h"
#include "support/CaseNames.h"

namespace {

using testsupport::PlayerTest;

TEST_F(PlayerTest, OutOfPlaySheStandsStillUntilPlayStarts) {
    Block("Ground", -20, -1, 20, 0);
    PlayerCharacter::SetNowInPlay(false);
    Spawn({0, 0, 0});
    Steps(20);
    EXPECT_EQ(character->Rigidbody()->Velocity(), (engine::Vector3{0, 0, 0}));
    EXPECT_NEAR(Feet().x, 0, 1e-4);
    // Both requests must be dropped, not kept for later: neither a jump nor slow motion may show
    // up in the steps that follow.
    character->Jump();
    character->StartSlow();
    Steps(5);
    EXPECT_EQ(character->CurrentJumpCount(), 0);
    EXPECT_FALSE(character->NowSlowMotion());
    PlayerCharacter::SetNowInPlay(true);
    Steps(2);
    EXPECT_GT(character->Rigidbody()->Velocity().x, 0);
    EXPECT_FLOAT_EQ(character->YSpeed(), -1.5f) << "grounded: a tenth of gravity holds her down";
}

// Gravity of 15 takes 0.3 off her speed in each step of 0.02 s, so entry i is -0.3 * i: -0.3 at 1,
// -29.7 at 99, and from about 100 on the limit of -30. Entry 0 must be 0, which shows that the
// -1.5 holding her to the ground is dropped at the edge. The ledge is 300 up so that nothing stops
// the fall, which covers under 40 units.
TEST_F(PlayerTest, WalkingOffAnEdgeFallsFromRestAndGainsPointThreeAStepDownToThirty) {
    Block("Ledge", -20, 299, 1, 300);
    Spawn({0, 300, 0});
    std::vector<float> fall;
    Watch([&] {
        if (!character->IsGrounded()) fall.push_back(character->YSpeed());
    });
    StepUntil([&] { return fall.size() >= 110; });
    ASSERT_GE(fall.size(), 5u);
    EXPECT_FLOAT_EQ(fall[0], 0) << "not -1.5";
    for (std::size_t i = 1; i < 100; ++i) EXPECT_NEAR(fall[i], -0.3f * static_cast<float>(i), 1e-3) << i;
    EXPECT_FLOAT_EQ(fall[101], -30);
    EXPECT_FLOAT_EQ(fall.back(), -30);
}

// A landing keeps the share 1 - fall / 30 of her speed. From 12, a fall at 15 leaves 12 * 0.5 = 6,
// one at 30 leaves nothing, and one at 1.5 leaves 12 * 0.95 = 11.4.
struct Landing {
    float ySpeed;
    float speedAfter;  // from 12 in the air
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as Landing.
void PrintTo(const Landing& l, std::ostream* out) { *out << "falling at " << -l.ySpeed; }

class LandingTest : public PlayerTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingTest, LosesSpeedByTheFallAndThenClimbsBySixPercentOfTheGap) {
    Block("Ground", -20, -1, 20, 0);
    Spawn({0, 0.1f, 0});
    // Both speeds are set before her first step, so that this one step is the landing, with known
    // values going in.
    character->SetInternalSpeed(12);
    character->SetYSpeed(GetParam().ySpeed);
    int landings = 0;
    character->OnGrounded.Add([&] { ++landings; });
    // -1 stands for not yet recorded; the expected speeds here are all above 0, so only the first
    // step is kept.
    float landed = -1;
    Watch([&] {
        if (landed < 0) landed = character->InternalSpeed();
    });
    Steps(1);
    EXPECT_EQ(landings, 1);
    // The landing step already includes the first recovery: 6 becomes 6 + 4 * 0.06 = 6.24. From
    // 11.4 the same rule leads down towards 10, to 11.316.
    EXPECT_NEAR(landed, GetParam().speedAfter + (10 - GetParam().speedAfter) * 0.06f, 1e-4);
    EXPECT_NEAR(Feet().y, 0, 0.02) << "snapped to the ground";
    float expected = landed;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        expected += (10 - expected) * 0.06f;
        EXPECT_NEAR(character->InternalSpeed(), expected, 1e-3) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, LandingTest,
                         ::testing::Values(Landing{-15, 6}, Landing{-30, 0}, Landing{-7.5f, 9}, Landing{-1.5f, 11.4f}),
                         testsupport::PrintedName());

// Describes what stands in front of her. The low block covers heights 0 to 0.5 and the high one
// 1.5 to 3, so each can be met without the other.
struct Wall {
    const char* name;
    bool lowSolid;
    bool lowTrigger;
    bool highSolid;
    bool turns;
};

void PrintTo(const Wall& w, std::ostream* out) { *out << w.name; }

class WallTest : public PlayerTest, public ::testing::WithParamInterface<Wall> {};

TEST_P(WallTest, SolidWallsAtKneeOrHeadHeightTurnHerAndTriggersNever) {
    const Wall& w = GetParam();
    Block("Ground", -20, -1, 20, 0);
    // The near face at 0.6 is 0.1 beyond her capsule's radius of 0.5, so she has to turn by
    // sensing the wall before she touches it.
    if (w.lowSolid || w.lowTrigger) Block("Low", 0.6f, 0, 1.6f, 0.5f, w.lowTrigger);
    if (w.highSolid) Block("High", 0.6f, 1.5f, 1.6f, 3);
    Spawn({0, 0, 0});
    testsupport::EffectWatch dust(*character->jumpVfxCaller);
    Steps(1);
    EXPECT_EQ(character->IsFaceLeft(), w.turns);
    EXPECT_EQ(character->FacingDirection().x, w.turns ? -1 : 1);
    // An assertion, because back() below needs an entry.
    ASSERT_EQ(dust.places.size(), w.turns ? 1u : 0u) << "the turning effect";
    if (w.turns) {
        EXPECT_NEAR(dust.places.back().x, 0.6f, 1e-3) << "at the front point";
    }
}

// The last case shows that a trigger at knee height does not hide a solid wall at head height.
INSTANTIATE_TEST_SUITE_P(Fronts, WallTest,
                         ::testing::Values(Wall{"LowSolid", true, false, false, true},
                                           Wall{"HighSolidOverALowOpening", false, false, true, true},
                                           Wall{"LowTrigger", false, true, false, false},
                                           Wall{"LowTriggerUnderAHighSolid", false, true, true, true}),
                         testsupport::PrintedName());

TEST_F(PlayerTest, TwoWallsTurnHerBackAndForth) {
    Block("Ground", -20, -1, 20, 0);
    Block("Right", 0.6f, 0, 1.6f, 3);
    Block("Left", -8.6f, 0, -7.6f, 3);
    Spawn({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(character->IsFaceLeft());
    // The facing flips within a step but the body needs time to turn. In half a second she covers
    // about 5 units and is still short of the left wall.
    Seconds(0.5);
    EXPECT_LT(engine::Quaternion::Angle(character->Transform().Rotation(), engine::Quaternion::Euler(0, -90, 0)), 0.1f)
        << "the body has turned to face left";
    StepUntil([&] { return !character->IsFaceLeft(); }, 100);
    // The left wall's face is at -7.6, and she turns about 0.6 before it, near -7.
    EXPECT_LT(Feet().x, -6.5f);
}

TEST_F(PlayerTest, ALedgeCornerUnderTheLeadingFootLiftsHerOntoIt) {
    Block("Ledge", 0.3f, 0, 3, 1);
    Spawn({0, 0.8f, 0});
    engine::Vector3 placed;
    // The zero vector stands for not yet recorded, which works because the expected place is not
    // the origin. The watcher reads the position she sets in her own step, before the world moves
    // her on: up from 0.8 to the ledge's top at 1, and past its edge at 0.3.
    Watch([&] {
        if (placed == engine::Vector3{}) placed = Feet();
    });
    Steps(1);
    EXPECT_NEAR(placed.x, 0.475f, 1e-4);
    EXPECT_NEAR(placed.y, 1, 1e-4);
    Steps(3);
    EXPECT_TRUE(character->IsGrounded());
}

TEST_F(PlayerTest, AForcedDirectionOverridesTheFacing) {
    Block("Ground", -20, -1, 20, 0);
    Spawn({0, 0, 0});
    character->SetForcedMovementDirection({-1, 0, 0});
    Steps(10);
    EXPECT_FALSE(character->IsFaceLeft());
    EXPECT_LT(character->Rigidbody()->Velocity().x, -9);
}

}  // namespace

namespace {

// Her own vertical speed tells a hard landing: the contact has often zeroed the body's by the
// step the probe finds the ground.
TEST_F(PlayerTest, EveryDropFromEightUnitsUpRaisesLandingDust) {
    Block("Ground", -20, -1, 200, 0);
    Spawn({0, 1, 0});
    StepUntil([&] { return character->IsGrounded(); });
    testsupport::EffectWatch dust(*character->jumpVfxCaller);
    // The drops cover both kinds of fall: from 8 units she lands at about 15.5, while from about
    // 30 units up she has reached the limit of 30.
    for (int drop = 8; drop <= 45; ++drop) {
        SCOPED_TRACE("a drop of " + std::to_string(drop));
        const std::size_t before = dust.places.size();
        character->Rigidbody()->SetPosition({0, static_cast<float>(drop), 0});
        // Right after the move she still counts as grounded from the last landing, so the test
        // waits for that to clear before it waits for the new one.
        StepUntil([&] { return !character->IsGrounded(); });
        StepUntil([&] { return character->IsGrounded(); }, 400);
        EXPECT_EQ(dust.places.size(), before + 1);
    }
}

TEST_F(PlayerTest, AHardLandingRaisesDustAndASoftOneDoesNot) {
    Block("Ground", -20, -1, 20, 0);
    Block("Step", 30, 19, 60, 20);
    Spawn({0, 20, 0});
    testsupport::EffectWatch dust(*character->jumpVfxCaller);
    StepUntil([&] { return character->IsGrounded(); });
    EXPECT_EQ(dust.places.size(), 1u);
    // Only 1 unit above the step's top, so she lands at about 5.5, against about 24 in the first
    // fall of 20 units.
    character->Rigidbody()->SetPosition({40, 21, 0});
    StepUntil([&] { return !character->IsGrounded(); });
    StepUntil([&] { return character->IsGrounded(); });
    EXPECT_EQ(dust.places.size(), 1u);
}

}  // namespace

namespace {

TEST_F(PlayerTest, TriggerGroundHoldsHerUpAtTheAirborneSpeed) {
    Block("Mist", -100, -1, 100, 0, true);
    Spawn({0, 0, 0});
    Seconds(3);
    EXPECT_TRUE(character->NowOnTriggerGround());
    EXPECT_FLOAT_EQ(character->YSpeed(), 0);
    EXPECT_NEAR(Feet().y, 0, 1e-3);
    EXPECT_NEAR(character->InternalSpeed(), 12, 0.01);

    // A hop short enough to come down within the lock-out: the probe never misses, so the
    // landing still counts the trigger ground and loses speed as if from -9.
    character->SetTempJumpSpeedOverride(2);
    character->Jump();
    float landed = 0;
    // Read inside the event, at the moment of landing, since on trigger ground her vertical speed
    // rests at 0.
    character->OnGrounded.Add([&] { landed = character->YSpeed(); });
    StepUntil([&] { return landed != 0; });
    ASSERT_GT(landed, -9);
    // The loss is measured against 9 here and not 30. A landing at -2.1, for instance, keeps 12 *
    // (1 - 2.1 / 9) = 9.2, and the same step's recovery towards 12 makes it 9.368. The assertion
    // above keeps this share positive.
    const float kept = 12 * (1 - landed / -9.0f);
    EXPECT_NEAR(character->InternalSpeed(), kept + (12 - kept) * 0.06f, 1e-3);
}

}  // namespace

namespace {

TEST_F(PlayerTest, AnUphillAheadRaisesTheTargetSpeed) {
    auto& slope = Block("Slope", -50, -1, 50, 0);
    slope.GetTransform().SetEulerAngles({0, 0, 5.71f});  // a rise of 0.1 per unit
    // The slope's surface is at about -2 here, so she starts roughly 1 unit above it.
    Spawn({-20, -1.0f, 0});
    Seconds(3);
    // Needed beside the speed check, because 12 is also her speed in the air. On the slope it
    // comes from 10 + 20 * 0.1.
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_NEAR(character->InternalSpeed(), 12, 0.1) << "10 and 20 per unit of grade";
}

}  // namespace

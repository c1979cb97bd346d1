/*
 * Checks the pieces that change her next jump, on a stage built in the test process and moved on
 * step by step. The usual course is to build a scene, bring her to a piece, wait until its
 * hit-stop has ended, then switch play on and jump, because an armed dash or feather acts at the
 * take-off. Take-offs are recorded through her jump event, which gives both the jump count and the
 * point from which travel is measured. The colours she has before touching anything are kept as
 * well, so that a test can tell when a piece has let go of her. Tests with several cases build a
 * new scene for each, and pieces must be looked up again after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "objects/Dash.h"
#include "objects/Feather.h"
#include "objects/IceSwitch.h"
#include "objects/JumpBoard.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Time.h"
#include "sound/LoopSFXPlayer.h"
#include "sound/SFXPlayer.h"
#include "stage/StageObjectsFixture.h"

namespace {

using testsupport::Placed;

// The level's floor runs from x = -10 to 150 with its top at 0; pieces stand where a test puts
// them, and she is moved between them with Visit.
class AirToolsTest : public testsupport::StageObjectsTest {
protected:
    // Builds a new scene, first clearing an earlier one away. The reset of registered state stands
    // between TearDown and SetUp, so nothing from the last case reaches the next. The list is
    // taken by value because the extra floor is added to it.
    void Reload(std::vector<Placed> placed) {
        if (character) {
            TearDown();
            engine::ResetRegistry::ResetAll();
            SetUp();
        }
        // 100 wide about x = 100, it covers x = 50 to 150, and 1 high about y = -0.5 it has its
        // top at 0. Dashes that start at 20 or 60 then come down over floor.
        placed.push_back({"Ground", {100, -0.5f, 0}, 0, {100, 1, 1}});
        Load(placed);
        // The colours must be read before she touches a piece, since a piece tints her and a later
        // reading would take the tint for her own.
        baseColor = FigureColor();
        baseTrail = TrailColor();
        // The listener belongs to the character of this scene, so every reload has to add it
        // again.
        character->OnJump.Add([this](int count) {
            takeOffs.push_back(count);
            takeOffAt = character->Rigidbody()->Position();
        });
        takeOffs.clear();
    }

    // She touches what stands at `feet` and the hit-stop runs out.
    void Touch(engine::Vector3 feet) {
        Visit(feet);
        // The longest hit-stop here is a second, which is 50 steps of 0.02 s, so 80 leave room.
        // The assertion below ends only this helper; the calling test goes on.
        for (int i = 0; i < 80 && GameManager::PauseRequests() > 0; ++i) Steps(1);
        ASSERT_EQ(GameManager::PauseRequests(), 0);
    }
    // In play from `feet`, she jumps at once.
    void JumpFrom(engine::Vector3 feet) {
        // Play is switched on after the visit. Tests that jump after Visit or Touch without this
        // helper switch it on themselves in the same order.
        Visit(feet);
        PlayerCharacter::SetNowInPlay(true);
        JumpNow();
    }
    void JumpNow() {
        // Exactly one take-off must be reported by the end of the step. A refused jump fails here,
        // and not later as a puzzling speed or distance.
        const std::size_t before = takeOffs.size();
        character->Jump();
        Steps(1);
        ASSERT_EQ(takeOffs.size(), before + 1) << "no take-off";
    }
    // Steps until `done`, at most `limit` steps; the steps taken.
    int StepUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is looked at after a step, so the smallest answer is 1 even if it held
        // beforehand. Running out of steps marks the test as failed but still returns, and the
        // checks that follow run too.
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (done()) return i;
        }
        ADD_FAILURE() << "never within " << limit << " steps";
        return limit;
    }

    [[nodiscard]] engine::Vector3 Feet() const { return character->Rigidbody()->Position(); }
    [[nodiscard]] engine::Color FigureColor() const {
        return character->renderers.front()->GetMaterial()->ColorOf("_Color");
    }
    [[nodiscard]] engine::Color TrailColor() const { return character->movementParticle->main.startColor.min; }
    // Compares the figure and the particles with one colour. Called with baseColor, it also asks
    // that her particles have the same colour as her figure when untouched.
    void ExpectTint(engine::Color color) const {
        EXPECT_EQ(FigureColor(), color) << "her figure";
        EXPECT_EQ(TrailColor(), color) << "her movement particles";
    }
    // Her own figures, with nothing acting on her.
    void ExpectPlain() const {
        EXPECT_FLOAT_EQ(character->gravity, 15);
        EXPECT_FLOAT_EQ(character->airborneSpeed, 12);
        EXPECT_EQ(character->ForcedMovementDirection(), engine::Vector3{});
        // An override equal to her own jumpSpeed is how the absence of a jump board shows.
        EXPECT_FLOAT_EQ(character->TempJumpSpeedOverride(), character->jumpSpeed);
        EXPECT_EQ(character->CurrentDash(), nullptr);
        EXPECT_EQ(character->CurrentFeather(), nullptr);
        EXPECT_EQ(FigureColor(), baseColor);
        EXPECT_EQ(TrailColor(), baseTrail);
    }

    template <typename T>
    T& First(const char* address) {
        const std::vector<T*> copies = Copies<T>(address);
        EXPECT_FALSE(copies.empty()) << address;
        return *copies.front();
    }

    engine::Color baseColor;
    engine::Color baseTrail;
    std::vector<int> takeOffs;
    engine::Vector3 takeOffAt;
};

// High in the air, clear of every piece: a dash runs its whole length there.
constexpr engine::Vector3 kHigh{20, 14, 0};

// The sideways cases face her against the dash, so a matching direction can come only from the
// dash. 27 in 50 steps is 0.54 a step, and the upward 22 in 40 steps is 0.55.
TEST_F(AirToolsTest, ADashTakesHerItsLengthWithoutGravityThenHoldsItsWayUntilSheLands) {
    const struct {
        const char* address;
        bool faceLeft;
        // The left dash starts at 60 and ends near 33; the right one starts at 20 and ends near
        // 47. Both are then still above the floor for the fall that follows.
        float fromX;
        engine::Vector3 travel;
        int steps;  // of the dash
        float forced;
    } cases[] = {
        {"Dash Right", true, 20, {27, 0, 0}, 50, 1},
        {"Dash Left", false, 60, {-27, 0, 0}, 50, -1},
        {"Dash Up", false, 20, {0, 22, 0}, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Reload({{c.address, {5, 1, 0}}});
        Dash& dash = First<Dash>(c.address);
        // The count is compared with its value before the touch, so the check is for exactly one
        // more sound.
        const int pickUps = dash.SfxPlayer()->PlayCount();
        Touch({5, 0, 0});
        EXPECT_TRUE(dash.IsUsed());
        EXPECT_EQ(character->CurrentDash(), &dash);
        EXPECT_EQ(dash.SfxPlayer()->PlayCount(), pickUps + 1);
        ExpectTint(dash.characterColor);

        character->SetIsFaceLeft(c.faceLeft);
        JumpFrom({c.fromX, kHigh.y, 0});
        EXPECT_TRUE(dash.NowDash());
        EXPECT_FLOAT_EQ(character->gravity, 0);
        EXPECT_EQ(character->ForcedMovementDirection().x, c.forced);
        const engine::Vector3 start = takeOffAt;
        const int steps = StepUntil([&] { return !dash.NowDash(); });
        // The take-off step inside JumpFrom is not in this count, hence the tolerance of one step.
        EXPECT_NEAR(steps, c.steps, 1);
        const engine::Vector3 moved = Feet() - start;
        EXPECT_NEAR(moved.x, c.travel.x, 0.6f);
        EXPECT_NEAR(moved.y, c.travel.y, 0.6f);
        EXPECT_FLOAT_EQ(character->gravity, 15);
        EXPECT_FALSE(dash.IsUsed()) << "usable again";
        EXPECT_EQ(character->CurrentDash(), nullptr);
        ExpectTint(baseColor);
        EXPECT_EQ(TrailColor(), baseTrail);

        if (c.forced != 0) {
            // Falling now, still her dash's way though she faces the other.
            Steps(10);
            EXPECT_EQ(character->ForcedMovementDirection().x, c.forced);
            // Multiplying by the sign lets one check serve both ways: a velocity of -12 with
            // forced -1 gives 12.
            EXPECT_GT(character->Rigidbody()->Velocity().x * c.forced, 5);
            StepUntil([&] { return character->IsGrounded(); });
            Steps(5);
            EXPECT_EQ(character->ForcedMovementDirection(), engine::Vector3{}) << "landing ends it";
            EXPECT_GT(character->Rigidbody()->Velocity().x * character->FacingDirection().x, 0)
                << "she runs her own way again";
        } else {
            // Straight up and down, with no airborne speed until her next take-off.
            EXPECT_FLOAT_EQ(character->airborneSpeed, 0);
            Steps(10);
            EXPECT_FLOAT_EQ(character->Rigidbody()->Velocity().x, 0);
            // The dash's own take-off was jump 1, so this air jump is number 2, and it is what
            // gives her back the airborne speed of 12.
            JumpNow();
            EXPECT_EQ(takeOffs.back(), 2);
            EXPECT_FLOAT_EQ(character->airborneSpeed, 12);
            Steps(2);
            EXPECT_GT(std::abs(character->Rigidbody()->Velocity().x), 10);
        }
    }
}

// From the floor a sideways dash lasts the jump's lock-out: the floor is within reach.
TEST_F(AirToolsTest, LandingEndsADashAndHerWayHoldsUntilTheNextLanding) {
    Reload({{"Dash Left", {5, 1, 0}}});
    Dash& dash = First<Dash>("Dash Left");
    Touch({5, 0, 0});
    JumpFrom({20, 0, 0});
    const int steps = StepUntil([&] { return !dash.NowDash(); });
    // In the air the same dash lasts about 50 steps. Fewer than 20 shows that the floor, not the
    // dash's length, ended it.
    EXPECT_LT(steps, 20);
    EXPECT_FLOAT_EQ(character->gravity, 15);
    EXPECT_EQ(character->ForcedMovementDirection().x, -1) << "kept until the next landing";
    // The landing that ended the dash did not release her direction. A further jump is needed to
    // bring about the next landing, which does.
    JumpNow();
    StepUntil([&] { return character->IsGrounded(); });
    Steps(1);
    EXPECT_EQ(character->ForcedMovementDirection(), engine::Vector3{});
}

TEST_F(AirToolsTest, ASecondDashTouchedWhileTheFirstIsArmedResetsTheFirst) {
    const struct {
        const char* first;
        const char* second;
        // The first and second dash differ in direction or rise in each case, so these two figures
        // tell which of them took effect.
        float forced;  // after the take-off
        float rise;
    } cases[] = {
        {"Dash Right", "Dash Left", -1, 0},
        {"Dash Up", "Dash Right", 1, 0},
        {"Dash Left", "Dash Up", 0, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        Reload({{c.first, {5, 1, 0}}, {c.second, {10, 1, 0}}});
        Dash& first = First<Dash>(c.first);
        Dash& second = First<Dash>(c.second);
        Touch({5, 0, 0});
        Touch({10, 0, 0});
        EXPECT_FALSE(first.IsUsed());
        EXPECT_TRUE(second.IsUsed());
        EXPECT_EQ(character->CurrentDash(), &second);
        ExpectTint(second.characterColor);
        // Both pieces stand on the floor near x = 5 and 10, while this take-off is high above
        // them, so neither can be touched again during the dash.
        JumpFrom(kHigh);
        EXPECT_FALSE(first.NowDash()) << "the first no longer hears her take-off";
        EXPECT_TRUE(second.NowDash());
        EXPECT_EQ(character->ForcedMovementDirection().x, c.forced);
        StepUntil([&] { return !second.NowDash(); });
        EXPECT_NEAR(Feet().y - takeOffAt.y, c.rise, 0.6f);
    }
}

TEST_F(AirToolsTest, AFeatherGivesTheNextJumpItsGravityAndPowerUntilSheLandsOrJumpsAgain) {
    const struct {
        const char* name;
        bool touchedInAir;  // during a jump: the count is reset, the air jump is feathered
        bool jumpAgain;     // an air jump during the feathered one ends it at that take-off
    } cases[] = {
        {"from the floor, then landing", false, false},
        {"touched in the air", true, false},
        {"ended by an air jump", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload({{"Feather", c.touchedInAir ? engine::Vector3{30, 7, 0} : engine::Vector3{5, 1, 0}}});
        Feather& feather = First<Feather>("Feather");
        if (c.touchedInAir) {
            JumpFrom({20, 0, 0});
            Steps(12);  // past the jump's lock-out
            Touch({30, 6.5f, 0});
            // The touch sets the count to 0, so the air jump that follows is number 1, just like a
            // jump from the floor. That lets the checks below serve every case.
            EXPECT_EQ(character->CurrentJumpCount(), 0);
            PlayerCharacter::SetNowInPlay(true);
            JumpNow();
        } else {
            Touch({5, 0, 0});
            JumpFrom({20, 0, 0});
        }
        EXPECT_EQ(takeOffs.back(), 1);
        EXPECT_FLOAT_EQ(character->gravity, feather.targetGravity);
        EXPECT_FLOAT_EQ(character->YSpeed(), feather.targetJumpPower);
        EXPECT_TRUE(character->featherSfxPlayer->NowPlaying()) << "the floating loop";
        ExpectTint(feather.movementParticleColor);
        if (c.jumpAgain) {
            // Waits past the lock-out after a take-off, as the 12 steps above do, since an earlier
            // press would not give a jump.
            Steps(15);
            JumpNow();
            EXPECT_EQ(takeOffs.back(), 2);
            EXPECT_FLOAT_EQ(character->YSpeed(), character->jumpSpeed);
        } else {
            // The feather's lower gravity keeps her up longer, and one case takes off from 6.5 up,
            // so the limit is 600 steps in place of 400.
            StepUntil([&] { return character->IsGrounded(); }, 600);
        }
        // Whichever way the feathered jump ended, the same things must be undone: gravity, the
        // armed piece, the sound loop and the tint.
        EXPECT_FLOAT_EQ(character->gravity, 15);
        EXPECT_FALSE(feather.IsUsed());
        EXPECT_EQ(character->CurrentFeather(), nullptr);
        EXPECT_FALSE(character->featherSfxPlayer->NowPlaying());
        EXPECT_TRUE(character->featherJumpVfx->Object().IsActive()) << "the feather's end";
        ExpectTint(baseColor);
        EXPECT_EQ(TrailColor(), baseTrail);
    }
}

// The board stands flush with the floor, three wide, from x = 20.5 to 23.5.
TEST_F(AirToolsTest, AJumpFromTheReadyBoardTakesOffAt50AndIsCappedTo30InTheFirstAirborneStep) {
    const struct {
        const char* name;
        int stepsOnBoard;
        bool leaveFirst;  // steps off, and the compress timer ends after
        float takeOff;
        // A plain jump leaves at 10 and loses 15 * 0.02 = 0.3 in its first airborne step, which
        // gives 9.7. The board's 50 is cut to 30 in that same step.
        float firstAirborne;
    } cases[] = {
        {"ready", 10, false, 50, 30},
        {"still compressing", 2, false, 10, 9.7f},
        {"left before ready", 2, true, 10, 9.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload({{"Jump Board", {22, -0.5f, 0}, 0, {3, 1, 1}}});
        JumpBoard& board = First<JumpBoard>("Jump Board");
        Visit({22, 0, 0});
        // Visit has already taken two steps, so 10 on the board means 8 more, and 2 means none.
        Steps(c.stepsOnBoard - 2);
        if (c.leaveFirst) {
            Away();
            // The compress time runs out while she is away. The board must not become ready from
            // that, and a new visit has to start over, so the jump after it is a plain one.
            Steps(20);
            EXPECT_FALSE(board.NowReady());
            EXPECT_FLOAT_EQ(character->TempJumpSpeedOverride(), character->jumpSpeed);
            Visit({22, 0, 0});
        }
        // Only the case that takes off at 50 expects a ready board; the 20 merely divides 50 from
        // 10.
        EXPECT_EQ(board.NowReady(), c.takeOff > 20);
        PlayerCharacter::SetNowInPlay(true);
        JumpNow();
        EXPECT_FLOAT_EQ(character->YSpeed(), c.takeOff);
        Steps(1);
        EXPECT_NEAR(character->YSpeed(), c.firstAirborne, 1e-4);
        Steps(30);
        EXPECT_FALSE(board.NowReady());
        EXPECT_FLOAT_EQ(character->TempJumpSpeedOverride(), character->jumpSpeed) << "off the board";
    }
}

// After a restart nothing of a piece is left on her, whatever it was doing.
TEST_F(AirToolsTest, ARestartFromEveryStateLeavesHerPlain) {
    const struct {
        const char* name;
        // Called after the scene is built, because these steps use the character and pieces of
        // that scene. The waits follow the dash lengths: 10 steps are within a dash, 55 are past
        // the 50 of a sideways one, and 45 are past the 40 of the upward one.
        std::function<void()> reach;
    } cases[] = {
        {"dash armed", [this] { Touch({5, 0, 0}); }},
        {"dashing right",
         [this] {
             Touch({5, 0, 0});
             JumpFrom(kHigh);
             Steps(10);
         }},
        {"falling after a dash right",
         [this] {
             Touch({5, 0, 0});
             JumpFrom(kHigh);
             Steps(55);
         }},
        {"dashing up",
         [this] {
             Touch({9, 0, 0});
             JumpFrom(kHigh);
             Steps(10);
         }},
        {"after a dash up, without airborne speed",
         [this] {
             Touch({9, 0, 0});
             JumpFrom(kHigh);
             Steps(45);
         }},
        {"feather armed", [this] { Touch({13, 0, 0}); }},
        {"feathered jump",
         [this] {
             Touch({13, 0, 0});
             JumpFrom({-5, 0, 0});
             Steps(10);
         }},
        {"dashing during a feathered jump",
         [this] {
             Touch({13, 0, 0});
             JumpFrom({38, 0, 0});
             Steps(12);
             // Uses her present height, so that only x changes and the feathered jump is caught
             // partway. The dash at x = 44 is stretched 12 times upward so that she meets it
             // there.
             Touch({44, Feet().y, 0});
             PlayerCharacter::SetNowInPlay(true);
             JumpNow();
             Steps(5);
         }},
        {"on the ready board",
         [this] {
             Visit({22, 0, 0});
             Steps(10);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload({{"Dash Right", {5, 1, 0}},
                {"Dash Up", {9, 1, 0}},
                {"Feather", {13, 1, 0}},
                {"Jump Board", {22, -0.5f, 0}, 0, {3, 1, 1}},
                {"Dash Right", {44, 3, 0}, 0, {1, 12, 1}}});
        c.reach();
        // Some states are reached by a touch or visit alone, without a jump that switches play on,
        // so it is switched on here for all of them before the restart.
        PlayerCharacter::SetNowInPlay(true);
        manager->Restart();
        ASSERT_TRUE(character->NowInFly());
        // Checked twice: at once, while she is flying back, and again when she has arrived, in
        // case something still running acts on her during the flight.
        ExpectPlain();
        FlyBack();
        ExpectPlain();
        // Two pieces share this address and First would give just one of them, so all copies are
        // checked.
        for (Dash* dash : Copies<Dash>("Dash Right")) EXPECT_FALSE(dash->IsUsed());
        EXPECT_FALSE(First<Dash>("Dash Up").IsUsed());
        EXPECT_FALSE(First<Feather>("Feather").IsUsed());
        EXPECT_FALSE(First<JumpBoard>("Jump Board").NowReady());
        // An armed dash or feather would show only at a take-off, so one more jump is made, from a
        // stretch of floor clear of the pieces.
        JumpFrom({30, 0, 0});
        EXPECT_FLOAT_EQ(character->YSpeed(), character->jumpSpeed) << "a plain next jump";
        EXPECT_FLOAT_EQ(character->gravity, 15);
    }
}

// Pieces touched in the same step each hold the game; it moves again when the last lets go.
TEST_F(AirToolsTest, OverlappingHitStopsEndTheCountedPauseOnlyWhenBothHaveEnded) {
    const struct {
        const char* name;
        std::vector<Placed> pieces;
        // Requests still held after 0.6 s. The switch lets go after 0.5 s, leaving the dash's 1; a
        // feather and a dash both hold for a second, leaving 2.
        int heldAtHalfSecond;
    } cases[] = {
        {"a switch's half second inside a dash's second",
         {{"Ice Switch", {15, 0.5f, 0}}, {"Dash Right", {15, 1, 0}}}, 1},
        {"a feather and a dash", {{"Feather", {15, 1, 0}}, {"Dash Up", {15, 1, 0}}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reload(c.pieces);
        Visit({15, 0, 0});
        // Real time is used because the pause sets the game's time scale to 0. It is read after
        // Visit's two steps, so the touch itself may be up to 0.04 s older, which the tolerance of
        // 0.07 allows for.
        const double touchedAt = engine::Time::RealNow();
        EXPECT_EQ(GameManager::PauseRequests(), 2);
        while (engine::Time::RealNow() - touchedAt < 0.6) Steps(1);
        EXPECT_EQ(GameManager::PauseRequests(), c.heldAtHalfSecond);
        EXPECT_TRUE(GameManager::NowPaused());
        EXPECT_EQ(engine::Time::Scale(), 0);
        const int steps = StepUntil([] { return !GameManager::NowPaused(); }, 60);
        EXPECT_NEAR(engine::Time::RealNow() - touchedAt, 1.0, 0.07);
        EXPECT_GT(steps, 0);
        EXPECT_EQ(GameManager::PauseRequests(), 0);
        EXPECT_GT(engine::Time::Scale(), 0);
    }
}

}  // namespace

/*
 * Moves the heroine by hand through the inverted world and checks what its mask, pieces, keys and
 * rotators do to the level. A typical test loads a level, opens the world at the entrance, lets
 * the change settle, touches something inside and leaves by the exit. Changes run on real time and
 * partly hold the game paused, so tests use Wait to stop in the middle of one and Settle to run to
 * its end. The raised events, the restart count and trace samples are what the checks read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/PostProcessingController.h"
#include "negative_map/NegativeMapEntrance.h"
#include "negative_map/NegativeMapKey.h"
#include "negative_map/NegativeMapRotator.h"
#include "negative_map/NegativeMapFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteMask.h"
#include "sound/BGMPlayer.h"
#include "stage/TraceSample.h"
#include "support/AudioMeasure.h"
#include "support/CaseNames.h"

namespace {

using engine::Vector3;
using testsupport::Placed;

constexpr float kRow = testsupport::NegativeMapTest::kRow;
constexpr float kEntranceX = 5;
constexpr float kExitX = 30;

class NegativeMap : public testsupport::NegativeMapTest {
protected:
    // Gives each level an entrance at 5 and an exit at 30, so a test lists just what it adds; the
    // base then appends the mask. The restart counter is hooked up after loading and so counts
    // from there.
    void Load(std::vector<Placed> placed) {
        placed.push_back({"Negative Map Entrance", {kEntranceX, kRow, 0}});
        placed.push_back({"Negative Map Exit", {kExitX, kRow, 0}});
        NegativeMapTest::Load(std::move(placed));
        character->OnRestart.Add([this] { ++flights; });
    }
    // Returns while the opening is still running; call Settle for a world that is fully open. A
    // failed assertion here leaves this helper, not the calling test.
    void Open() {
        Visit({kEntranceX, 0, 0});
        ASSERT_TRUE(mask->IsOn());
    }
    // Touches the exit wherever the inverted world has carried i
    void LeaveByTheExit() {
        // The position is read at the moment of leaving, since a rotator may have moved the exit.
        // Pieces sit at the row's centre, so her feet go kRow, 0.5, below it.
        const Vector3 exit = Piece<NegativeMapEntrance>("Negative Map Exit")->GetTransform().Position();
        Visit({exit.x, exit.y - kRow, 0});
    }
    // Both conditions matter: a folder that is active but away from the origin does not count as
    // in play.
    [[nodiscard]] bool NormalLevelInPlay() const {
        const engine::Transform* folder = manager->Folder();
        return folder->Object().IsActive() && folder->Position() == Vector3{};
    }
    // Needs a loaded stage, because the sample's stage part is dereferenced unchecked.
    [[nodiscard]] static stage::TraceStage Trace() {
        stage::TraceSample sample;
        stage::TakeTraceSample(sample);
        return *sample.stage;
    }

    int flights = 0;
};

TEST_F(NegativeMap, PiecesShowWhileTheWorldIsOpenAndEntrancesWhileItIsClosed) {
    Load({{"Negative Map Block", {12, 6, 0}, 0, {3, 1, 1}},
          {"Negative Map Dead Zone", {16, 9, 0}},
          {"Negative Map Key", {20, 9, 0}},
          {"Negative Map Rotator Left 90", {24, 9, 0}}});
    const struct {
        const char* address;
        bool shownOpen;
    } cases[] = {
        {"Negative Map Block", true},    {"Negative Map Dead Zone", true},    {"Negative Map Key", true},
        {"Negative Map Rotator Left 90", true}, {"Negative Map Exit", true}, {"Negative Map Entrance", false},
    };
    auto expect = [&](const char* when, bool open) {
        for (const auto& c : cases) {
            const auto* piece = Piece<ReusableObject>(c.address);
            ASSERT_NE(piece, nullptr) << c.address;
            // A piece is active when the world's state matches the one it shows in: for the
            // entrance shownOpen is false, so with the world closed false == false expects it
            // active.
            EXPECT_EQ(piece->Object().IsActive(), open == c.shownOpen) << c.address << ", " << when;
        }
        EXPECT_EQ(Trace().negativeOpen, open) << when;
    };
    expect("at the start", false);
    Open();
    expect("as the opening starts", true);
    Settle();
    expect("open", true);
    EXPECT_FALSE(manager->Folder()->Object().IsActive()) << "the normal level is out of play";
    LeaveByTheExit();
    Wait(1);
    // One second into the closing the pieces must still be there; they may go once the change has
    // ended.
    expect("while closing", true);
    Settle();
    expect("closed again", false);
    EXPECT_TRUE(NormalLevelInPlay());
}

// One visit or one attempt at a second touch, and the events it must raise.
struct Touches {
    const char* name;
    // Naming the class inside the parameter declares it ahead of its definition below. A plain
    // function pointer is enough because the lambdas in the table capture nothing.
    void (*play)(class VisitTest&);
    std::vector<bool> raised;
};
void PrintTo(const Touches& v, std::ostream* out) { *out << v.name; }

// The table's lambdas are not members and cannot reach the protected helpers of the fixture, so
// this class offers them as public calls.
class VisitTest : public NegativeMap, public ::testing::WithParamInterface<Touches> {
public:
    void Play(const Touches& v) { v.play(*this); }
    void OpenAndSettle() { Open(); Settle(); }
    void Exit() { LeaveByTheExit(); }
    void RestartNow() { manager->Restart(); }
    // Calls the mask directly at a piece's height and leaves the heroine where she is, so a second
    // touch can come in the middle of a change.
    void TouchAgain(float x) { mask->Run({x, kRow, 0}); }
    void SettleNow() { Settle(); }
    void Leave() { Away(); }
    void OpenOnly() { Open(); }
};

TEST_P(VisitTest, OnActiveIsRaisedTrueOncePerOpeningAndFalseOncePerClosing) {
    Load({});
    Play(GetParam());
    // Compares the whole history, so a repeated or missing event fails as surely as one out of
    // order.
    EXPECT_EQ(raised, GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(
    NegativeMap, VisitTest,
    ::testing::Values(
        Touches{"in and out by the exit", [](VisitTest& test) { test.OpenAndSettle(); test.Exit(); test.SettleNow(); }, {true, false}},
        Touches{"twice",
              [](VisitTest& test) {
                  for (int i = 0; i < 2; ++i) {
                      test.OpenAndSettle();
                      test.Exit();
                      test.SettleNow();
                      test.Leave();
                  }
              },
              {true, false, true, false}},
        Touches{"a restart while open", [](VisitTest& test) { test.OpenAndSettle(); test.RestartNow(); test.SettleNow(); },
              {true, false}},
        Touches{"a restart in the opening's last second",
              [](VisitTest& test) { test.OpenOnly(); testsupport::NegativeMapTest::Wait(1.5); test.RestartNow(); test.SettleNow(); },
              {true, false}},
        Touches{"the entrance again during the opening",
              [](VisitTest& test) { test.OpenOnly(); testsupport::NegativeMapTest::Wait(0.5); test.TouchAgain(kEntranceX); test.SettleNow(); },
              {true}},
        Touches{"the exit again during the closing",
              [](VisitTest& test) {
                  test.OpenAndSettle();
                  test.Exit();
                  testsupport::NegativeMapTest::Wait(0.5);
                  test.TouchAgain(kExitX);
                  test.SettleNow();
              },
              {true, false}}),
    testsupport::PrintedName{});

// Play has resumed after the opening's first second while the mask still grows: the closing
// overtakes the opening, whose last step must not take the normal level away again.
class LateRestart : public NegativeMap, public ::testing::WithParamInterface<double> {};

TEST_P(LateRestart, LeavesTheMaskClosedTheNormalLevelInPlayTheMusicBackAndOneFlight) {
    const double at = GetParam();
    // A clip of the test's own, playing before the world opens, lets the last check tell by
    // identity that this very music came back.
    const auto before = engine::AudioClip::FromSamples("before", testsupport::Sine(220, 0.5f), 1, 48000);
    BGMPlayer::Instance()->SetMusic(before, 0);
    Load({});
    Open();
    Wait(at);
    // The case is about a restart after play has resumed; if the game were still paused here, the
    // delay would be testing a different phase.
    ASSERT_FALSE(GameManager::NowPaused());
    manager->Restart();
    Settle();
    Wait(3);  // well past the end the overtaken opening would have had
    EXPECT_FALSE(mask->IsOn());
    EXPECT_FALSE(mask->SpriteMask()->IsEnabled());
    EXPECT_TRUE(NormalLevelInPlay());
    // The overtaken opening must not cause a second restart when its own end would have come.
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(GameManager::PauseRequests(), 0);
    EXPECT_EQ(BGMPlayer::Instance()->AudioSource()->Clip(), before);
}

// Seconds of real time after the touch: play has resumed, the mask still grows.
INSTANTIATE_TEST_SUITE_P(NegativeMap, LateRestart, ::testing::Values(1.1, 1.5, 1.95));

TEST_F(NegativeMap, TheInvertedDeadZoneRestartsTheLevelAndClosesTheWorld) {
    Load({{"Negative Map Dead Zone", {15, kRow, 0}}});
    // The world is still closed, so the same spot that restarts the level further down must do
    // nothing yet.
    Visit({15, 0, 0});
    EXPECT_EQ(flights, 0) << "hidden while the world is closed";
    Away();
    Open();
    Settle();
    Visit({15, 0, 0});
    EXPECT_EQ(flights, 1);
    Settle();
    EXPECT_FALSE(mask->IsOn());
    EXPECT_TRUE(NormalLevelInPlay());
    FlyBack();
    EXPECT_EQ(flights, 1);
}

struct KeyCase {
    const char* name;
    bool checkpointFirst;
    int takenAfterRestart;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class InvertedKey : public NegativeMap, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InvertedKey, CountsWithTheLevelsKeys) {
    const KeyCase& c = GetParam();
    Load({{"Key", {40, kRow, 0}}, {"Negative Map Key", {15, kRow, 0}}, {"Checkpoint", {45, 0, 0}}});
    auto* key = Piece<NegativeMapKey>("Negative Map Key");
    ASSERT_NE(key, nullptr);
    // One key in the normal level and one in the inverted world. The normal one at 40 is not
    // picked up in this test, so the taken count follows the inverted key alone.
    EXPECT_EQ(Trace().keysRequired, 2);
    Open();
    Settle();
    Visit({15, 0, 0});
    EXPECT_EQ(Trace().keysTaken, 1);
    LeaveByTheExit();
    Settle();
    // Touching the checkpoint between taking the key and restarting is the one difference between
    // the two cases.
    if (c.checkpointFirst) Visit({45, 0, 0});
    manager->Restart();
    FlyBack();
    EXPECT_EQ(Trace().keysTaken, c.takenAfterRestart);
    // Holds in both cases: a key that was put back is still hidden while the world is closed. The
    // difference shows after the next opening.
    EXPECT_FALSE(key->Object().IsActive());
    Away();
    Open();
    Settle();
    EXPECT_EQ(key->Object().IsActive(), c.takenAfterRestart == 0) << "a taken key stays hidden";
}

INSTANTIATE_TEST_SUITE_P(NegativeMap, InvertedKey,
                         ::testing::Values(KeyCase{"a restart puts the key back", false, 0},
                                           KeyCase{"a checkpoint keeps it taken", true, 1}),
                         testsupport::PrintedName{});

struct TurnCase {
    const char* address;
    float angle;
};
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.address; }

class InvertedTurn : public NegativeMap, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(InvertedTurn, TurnsTheWorldAboutTheRotatorAndTheExitRightsItAboutHer) {
    const TurnCase& c = GetParam();
    Load({{c.address, {12, kRow, 0}}});
    Open();
    Settle();
    Visit({12, 0, 0});
    EXPECT_TRUE(GameManager::NowPaused()) << "the world turns while the game holds still";
    Settle();
    // remainder folds the difference into -180 to 180, so equal directions compare as equal: a
    // reading of 270 for an expected -90 differs by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(Trace().negativeAngle - c.angle, 360.0f), 0, 0.1f);
    auto* rotator = Piece<NegativeMapRotator>(c.address);
    ASSERT_NE(rotator, nullptr);
    EXPECT_TRUE(rotator->IsUsed());
    // A second use during the cooldown must start no new turn, which would show as a paused game.
    rotator->Run();
    EXPECT_FALSE(GameManager::NowPaused()) << "cooling down";
    Wait(2.1);
    EXPECT_FALSE(rotator->IsUsed());

    // The reset turns the world about the point 1.5 above her feet, which therefore marks
    // the same place of the world before and after: undo the turn about the exit.
    const Vector3 turnedExit = Piece<NegativeMapEntrance>("Negative Map Exit")->GetTransform().Position();
    LeaveByTheExit();
    // Taken after the touch and before Settle, because the righting turn goes about this point and
    // the closing may then move her.
    const Vector3 pivot = character->Rigidbody()->Position() + Vector3{0, NegativeMapRotator::kResetRise, 0};
    const float a = -c.angle * 3.14159265f / 180;
    const Vector3 away = pivot - turnedExit;
    // Rotates the pivot's offset from the turned exit back by the angle and applies it to the
    // exit's upright place. For 90, with her feet 0.5 below the exit and a rise of 1.5, the offset
    // is (0, 1). Turned by -90 it becomes (1, 0), so the pivot belongs at (31, 0.5) and her feet
    // at (31, -1).
    const Vector3 uprightPivot{kExitX + away.x * std::cos(a) - away.y * std::sin(a),
                               kRow + away.x * std::sin(a) + away.y * std::cos(a), 0};
    Settle();
    EXPECT_FALSE(mask->IsOn());
    EXPECT_NEAR(Trace().negativeAngle, 0, 0.1f);
    const Vector3 exit = Piece<NegativeMapEntrance>("Negative Map Exit")->GetTransform().Position();
    // The inverted world must be back exactly where it was loaded, not merely upright, or the next
    // visit would find its pieces displaced.
    EXPECT_NEAR(exit.x, kExitX, 1e-3f);
    EXPECT_NEAR(exit.y, kRow, 1e-3f);
    const Vector3 feet = character->Rigidbody()->Position();
    EXPECT_NEAR(feet.x, uprightPivot.x, 1e-3f);
    EXPECT_NEAR(feet.y + NegativeMapRotator::kResetRise, uprightPivot.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(NegativeMap, InvertedTurn,
                         ::testing::Values(TurnCase{"Negative Map Rotator Left 90", 90},
                                           TurnCase{"Negative Map Rotator Right 90", -90},
                                           TurnCase{"Negative Map Rotator 180", 180}),
                         testsupport::PrintedName{});

// Reached only by a call, as the game holds still through the pulse: the pulse ends at once, its
// turn and the upright turn run together, and every hold on the game is let go.
TEST_F(NegativeMap, AnExitDuringARotatorsPulseRightsTheWorldThenCloses) {
    // The other tests here run without a post-process volume and its controller; this one adds
    // them before loading, ahead of the rotator's pulse.
    auto& effects = engine::SceneObject::Create("Effects");
    effects.Attach<engine::PostProcessVolume>().profile = engine::PostProfile::WithEveryEffect();
    effects.Attach<PostProcessingController>();
    Load({{"Negative Map Rotator Left 90", {12, kRow, 0}}});
    Open();
    Settle();
    Visit({12, 0, 0});
    Wait(0.5);
    ASSERT_EQ(GameManager::PauseRequests(), 1) << "the pulse holds the game";
    mask->Run({kExitX, kRow, 0});
    Settle();
    EXPECT_FALSE(mask->IsOn());
    EXPECT_NEAR(Trace().negativeAngle, 0, 0.1f);
    // The pulse, both turns and the closing may each have held the game, so a request left over
    // from one of them would keep the count above 0.
    EXPECT_EQ(GameManager::PauseRequests(), 0);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// A second mask in a level goes away and leaves the first one's pieces listening.
TEST_F(NegativeMap, ASecondMaskDestroysItselfAndTheFirstKeepsItsPieces) {
    // The fixture's Load appends its own mask after this one, so the level is loaded with two.
    Load({{"Negative Map Mask", {40, 0, 0}}, {"Negative Map Block", {12, 6, 0}}});
    int masks = 0;
    for (engine::Transform* pool : manager->NegativeMapFolder()->Children()) {
        if (pool->Object().Name() == "Negative Map Mask_GlobalPool") masks += static_cast<int>(pool->Children().size());
    }
    EXPECT_EQ(masks, 1);
    Open();
    // OnActive is one event shared by all masks, so the second mask's departure must not have
    // taken the block's listener with it.
    EXPECT_TRUE(Piece<ReusableObject>("Negative Map Block")->Object().IsActive());
}

// The two half turns end in the same orientation but keep opposite signs. A value outside the
// named directions, such as 7, gives the same 90 as Left90.
TEST(NegativeMapRotatorTurn, EndValues) {
    using D = NegativeMapRotator::Direction;
    const struct {
        D direction;
        float angle;
    } cases[] = {{D::Left90, 90}, {D::Right90, -90}, {D::Left180, 180}, {D::Right180, -180}, {static_cast<D>(7), 90}};
    for (const auto& c : cases) EXPECT_EQ(NegativeMapRotator::GetEndValue(c.direction), (Vector3{0, 0, c.angle}));
}

}  // namespace

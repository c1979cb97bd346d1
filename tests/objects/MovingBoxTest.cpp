/*
 * Loads moving boxes, advances the scene step by step and compares each box's place, direction and
 * halt state with values worked out from its path and leg time. A step is 0.02 s, so a position
 * follows from the number of steps since the leg began, and tests restart a box before they
 * measure. Switch channels are raised directly through the static event, with no switch placed.
 * The last two tests add the heroine, first carried by a box, then caught between one and solid
 * ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/MovingBox.h"
#include "objects/IceSwitch.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "sound/LoopSFXPlayer.h"
#include "stage/StageObjectsFixture.h"
#include "stage/TraceSample.h"

namespace {

using engine::Vector3;

class MovingBoxTest : public testsupport::StageObjectsTest {
protected:
    // Boxes of the placements' order; each is put back at the start of its first leg.
    std::vector<MovingBox*> Boxes() {
        auto boxes = Copies<MovingBox>("Moving Box");
        for (MovingBox* box : boxes) box->Restart();
        return boxes;
    }
    static Vector3 At(const MovingBox& box) { return box.GetTransform().Position(); }
    // Compares x and y only. The 0.05 is less than one step of a path 4 long in 1 s (0.08), so
    // there a box one step early or late fails.
    static void ExpectAt(const MovingBox& box, Vector3 where, const std::string& what) {
        EXPECT_NEAR(At(box).x, where.x, 0.05f) << what;
        EXPECT_NEAR(At(box).y, where.y, 0.05f) << what;
    }
};

// 50 steps make a leg of 1 s.
TEST_F(MovingBoxTest, LegsGoOutAndBackAndTheDirectionShowsTheLegUnderWay) {
    // A vertical path has no left or right, so the flag follows y: down reads as left, up as not
    // left. In the last case x is negative and y positive, and x decides.
    const struct {
        const char* name;
        Vector3 path;
        bool firstLegLeft;
    } cases[] = {
        {"right", {4, 0, 0}, false},
        {"left", {-4, 0, 0}, true},
        {"straight down", {0, -3, 0}, true},
        {"straight up", {0, 3, 0}, false},
        {"up and left", {-2, 2, 0}, true},
    };
    std::vector<testsupport::Placed> placed;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        placed.push_back({"Moving Box", {10.0f * static_cast<float>(i), 10, 0}, 0, {1, 1, 1}, cases[i].path, 1});
    }
    Load(placed);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->StartToLeft(), cases[i].firstLegLeft) << cases[i].name;
    Steps(25);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ExpectAt(*boxes[i], Vector3{10.0f * static_cast<float>(i), 10, 0} + cases[i].path * 0.5f, cases[i].name);
    }
    // 51 steps in all: the 50th ends the outward leg and the 51st is the first of the way back, so
    // a path of 4 stands at 3.92. The next 50 steps likewise end one step into the new outward
    // leg, at 0.08.
    Steps(26);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ExpectAt(*boxes[i], Vector3{10.0f * static_cast<float>(i), 10, 0} + cases[i].path * 0.98f, cases[i].name);
        EXPECT_EQ(boxes[i]->StartToLeft(), !cases[i].firstLegLeft) << cases[i].name << ": turned at the far end";
    }
    Steps(50);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ExpectAt(*boxes[i], Vector3{10.0f * static_cast<float>(i), 10, 0} + cases[i].path * 0.02f, cases[i].name);
        EXPECT_EQ(boxes[i]->StartToLeft(), cases[i].firstLegLeft) << cases[i].name << ": and back at the start";
    }
}

TEST_F(MovingBoxTest, ItsChannelHaltsItWhereItIsAndStartsItOnTheSameLeg) {
    Load({{"Moving Box", {0, 10, 0}, 3, {1, 1, 1}, {4, 0, 0}, 1}});
    MovingBox& box = *Boxes().at(0);
    EXPECT_FALSE(box.IsUsed()) << "moving from the start";
    EXPECT_TRUE(box.LoopSfxPlayer()->NowPlaying());
    Steps(20);
    IceSwitch::OnTriggered().Raise(5);
    EXPECT_FALSE(box.IsUsed()) << "another channel is not heard";
    // For a box, IsUsed means halted. The first raise of channel 3 stops it near x = 1.6, after 20
    // steps of 0.08.
    IceSwitch::OnTriggered().Raise(3);
    EXPECT_TRUE(box.IsUsed());
    EXPECT_FALSE(box.LoopSfxPlayer()->NowPlaying());
    const float halted = At(box).x;
    Steps(30);
    EXPECT_FLOAT_EQ(At(box).x, halted);
    EXPECT_EQ(box.Velocity(), Vector3{}) << "a halted box carries nothing";
    // The second raise resumes the leg: ten steps lead from 1.6 to about 2.4. A leg begun afresh
    // would stand at 0.8 instead.
    IceSwitch::OnTriggered().Raise(3);
    EXPECT_FALSE(box.StartToLeft());
    Steps(10);
    EXPECT_NEAR(At(box).x, halted + 0.8f, 0.05f) << "the same leg, on from where it stopped";
    EXPECT_NEAR(box.Velocity().x, 0.08f, 1e-3) << "its displacement per step";

    // The steps in motion now total 70, 50 out and 20 back, so x is again about 2.4 but falling.
    // The next two raises halt the box and resume it.
    Steps(40);  // now on the way back
    IceSwitch::OnTriggered().Raise(3);
    IceSwitch::OnTriggered().Raise(3);
    EXPECT_TRUE(box.StartToLeft()) << "started on the way back, it shows the way back";
    const float back = At(box).x;
    Steps(5);
    EXPECT_LT(At(box).x, back);
}

TEST_F(MovingBoxTest, ARestartPutsEachBoxBackInItsStartState) {
    Load({{"Moving Box", {0, 10, 0}, 2, {1, 1, 1}, {4, 0, 0}, 1, false},
          {"Moving Box", {10, 10, 0}, 2, {1, 1, 1}, {4, 0, 0}, 1, true}});
    // Taken without Boxes(), whose restart would overwrite the states the level was built with.
    const auto boxes = Copies<MovingBox>("Moving Box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(boxes[0]->IsUsed()) << "moving as the level is built";
    EXPECT_TRUE(boxes[1]->IsUsed()) << "halted as the level is built";
    // The moving box halts and the halted one starts. After 70 steps the second is 20 steps into
    // its way back, so the restart has a position, a direction and a halt state to undo.
    IceSwitch::OnTriggered().Raise(2);  // each now the other way
    Steps(70);
    manager->Restart();
    FlyBack();
    for (MovingBox* box : boxes) {
        const bool startWithStop = box->startWithStop;
        SCOPED_TRACE(startWithStop ? "starts halted" : "starts moving");
        EXPECT_EQ(box->IsUsed(), startWithStop);
        EXPECT_FALSE(box->StartToLeft());
        box->Restart();  // the flight took time; start again now to measure
    }
    ExpectAt(*boxes[0], {0, 10, 0}, "back at its start");
    ExpectAt(*boxes[1], {10, 10, 0}, "back at its start");
    Steps(25);
    ExpectAt(*boxes[0], {2, 10, 0}, "from the start of its first leg");
    ExpectAt(*boxes[1], {10, 10, 0}, "waiting for its switch");
}

TEST_F(MovingBoxTest, AReusedBoxTakesItsNewPathFromItsNewStart) {
    Load({{"Moving Box", {0, 10, 0}, 0, {1, 1, 1}, {4, 0, 0}, 1}});
    MovingBox& box = *Boxes().at(0);
    // Leaves the box in mid-leg near x = 2.4, so anything kept of the old leg would show after the
    // reuse.
    Steps(30);
    box.Sleep();
    box.Reuse(stage::TransformData({-3, 6, 0}, {}, {2, 1, 1}));
    stage::OptionValue options;
    options.vectorOption1 = {0, 2, 0};
    options.floatOption1 = 0.5f;
    box.SetOptionValue(options);
    EXPECT_EQ(box.GetOptionValue(), options);
    ExpectAt(box, {-3, 6, 0}, "at its new start");
    // The new leg of 0.5 s is 25 steps of 0.08: 12 steps reach 6.96, within tolerance of 7. After
    // 25 more it has turned and come down 12 steps, to 7.04.
    Steps(12);
    ExpectAt(box, {-3, 7, 0}, "half way up its new path in half its new time");
    Steps(25);
    ExpectAt(box, {-3, 8.0f - 2 * 12 / 25.0f, 0}, "coming back down");
}

TEST_F(MovingBoxTest, ALegOfNoTimeIsRefusedAndTheBoxKeepsItsDuration) {
    Load({{"Moving Box", {0, 10, 0}, 0, {1, 1, 1}, {4, 0, 0}, 1}});
    MovingBox& box = *Boxes().at(0);
    stage::OptionValue options = box.GetOptionValue();
    options.floatOption1 = 0;
    {
        const engine::LogCapture log;
        box.SetOptionValue(options);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a leg must last more than 0 s"));
    }
    EXPECT_EQ(box.duration, 1);
    Steps(25);
    ExpectAt(box, {2, 10, 0}, "still moving at its old pace");
}

// She stands on a box carrying her right at 3 units a second (0.06 a step).
TEST_F(MovingBoxTest, SheIsCarriedAtTheBoxsSpeedUntilSheJumpsOff) {
    // The box's top is at y = 4, so she starts 0.05 above it and has 3 steps to land. A leg takes
    // 100 steps and the positions are compared by step 33, before any turn.
    Load({{"Moving Box", {30, 3.5f, 0}, 0, {4, 1, 1}, {6, 0, 0}, 2}});
    MovingBox& box = *Boxes().at(0);
    character->Rigidbody()->SetPosition({30, 4.05f, 0});
    PlayerCharacter::SetNowInPlay(true);
    Steps(3);
    ASSERT_EQ(character->CurrentMovingBox(), &box);
    stage::TraceSample sample;
    stage::TakeTraceSample(sample);
    EXPECT_TRUE(sample.heroine->onMovingBox);

    const float herStart = character->Rigidbody()->Position().x;
    const float boxStart = At(box).x;
    Steps(30);
    EXPECT_NEAR(character->Rigidbody()->Position().x - herStart, At(box).x - boxStart, 0.07f) << "within a step of it";
    EXPECT_NEAR(character->Rigidbody()->Position().x - herStart, 1.8f, 0.07f) << "0.06 a step for 30 steps";

    character->Jump();
    Steps(2);
    EXPECT_NEAR(character->Rigidbody()->Velocity().x, 10.06f, 1e-3) << "her speed plus the box's step";
    // The link may outlast the jump by some steps. The limit of 100 ends the wait if it never
    // clears, and the check below then fails.
    for (int i = 0; i < 100 && character->CurrentMovingBox(); ++i) Steps(1);
    EXPECT_EQ(character->CurrentMovingBox(), nullptr);
    stage::TakeTraceSample(sample);
    EXPECT_FALSE(sample.heroine->onMovingBox);
}


// Left to itself the engine lets a box push her into solid ground and out through its far side.
TEST_F(MovingBoxTest, ABoxThatHasHerCaughtAgainstSolidGroundSendsHerBack) {
    const struct {
        const char* name;
        Vector3 feet;
        bool sentBack;
    } cases[] = {
        {"pushed sideways into a wall", {-1, 0, 0}, true},
        {"carried up into a ceiling", {20, 1.3f, 0}, true},
        {"carried up under open sky", {32, 1.3f, 0}, false},
    };
    // The boxes stand in the order of the cases. The wall fills x from -3 to -2, and the first box
    // comes at it from the right. The ceiling's underside is at y = 5 while the second box's top
    // rises from 1 to 4, leaving her a gap of 1.
    Load({{"Ground", {-2.5f, 2, 0}, 0, {1, 4, 1}},
          {"Ground", {20, 5.5f, 0}, 0, {6, 1, 1}},
          {"Moving Box", {3, 1.25f, 0}, 0, {1, 2.5f, 1}, {-6, 0, 0}, 2},
          {"Moving Box", {20, 0.5f, 0}, 0, {4, 1, 1}, {0, 3, 0}, 2},
          {"Moving Box", {32, 0.5f, 0}, 0, {4, 1, 1}, {0, 3, 0}, 2}});
    const auto boxes = Copies<MovingBox>("Moving Box");
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        for (MovingBox* box : boxes) box->Restart();
        Steps(1);  // the boxes' bodies follow them back to their starts
        character->SetIsFaceLeft(false);
        character->Rigidbody()->SetPosition(c.feet);
        Steps(1);  // out of play: above a box she lands on it as it rises to her
        PlayerCharacter::SetNowInPlay(true);
        bool flew = false;
        float lowestX = c.feet.x;
        // 110 steps outlast the 100-step leg. With the two steps before the loop, the third box
        // ends 12 steps of 0.03 into its way down, its top at 3.64, still above the 3.5 asked of
        // her below.
        for (int step = 0; step < 110 && !flew; ++step) {
            Steps(1);
            flew = character->NowInFly();
            lowestX = std::min(lowestX, character->Rigidbody()->Position().x);
        }
        EXPECT_EQ(flew, c.sentBack);
        EXPECT_GT(lowestX, -2.6f) << "never beyond the wall";
        if (!c.sentBack) {
            EXPECT_GT(character->Rigidbody()->Position().y, 3.5f) << "she rode it up";
        }
        if (flew) FlyBack();
        PlayerCharacter::SetNowInPlay(false);
    }
}

}  // namespace

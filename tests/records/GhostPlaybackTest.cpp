/*
 * Checks that a kept run is replayed as a ghost beside the player. SetUp files a clear with a
 * short recorded track before any level starts; when play begins the RunKeeper makes a GhostFigure
 * for the level, and on each level frame the ghost takes the latest recorded step. The tests step
 * frame by frame and compare the ghost's pose with the track, or check that the setting keeps it
 * from being made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/templates/GhostTemplate.h"
#include "platform/scene/SceneObject.h"
#include "records/GhostFigure.h"
#include "records/RecordBook.h"
#include "records/RunKeeper.h"
#include "settings/PlayerSettings.h"
#include "stage/StageFixture.h"

namespace {

using records::GhostFrame;

class GhostPlayback : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        content::RegisterGhostTemplate();
        WriteChapter(1, {testsupport::LevelText()});
        // A run that stands still for three frames (a pause) after its second step.
        for (std::uint32_t frame : {1u, 2u, 6u, 7u, 8u}) {
            // x is half the frame number, so the five steps lie at 0.5, 1, 3, 3.5 and 4 and a
            // wrong step shows in the position. Frame 7 is the one recorded as hidden.
            track.push_back({frame, 0.5f * static_cast<float>(frame), 1, -1, 1, {10, -10, 20, -20}, frame != 7});
        }
        records::RecordBook::CountClear(1, 1, {100, false, "", "", track});
    }

    // Frames until the keeper has seen play begin.
    static void UntilPlay() {
        // Gives up after 400 frames, and the check below then fails because there is no count. The
        // count has to be 0, so that the caller's next frame is level frame 1.
        for (int i = 0; i < 400 && !LevelFrames(); ++i) Frames(1);
        ASSERT_EQ(LevelFrames(), 0);
    }
    static std::optional<long long> LevelFrames() {
        const records::RunKeeper* keeper = records::RunKeeper::Current();
        // Empty both when no keeper exists and when the keeper has no count yet.
        return keeper ? keeper->LevelFrames() : std::nullopt;
    }

    std::vector<GhostFrame> track;
};

TEST_F(GhostPlayback, FollowsTheRecordedRunFrameByFrame) {
    Start(1, 0);
    UntilLoaded();
    UntilPlay();
    records::RunKeeper* keeper = records::RunKeeper::Current();
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(keeper->Ghost(), nullptr) << "made for the level with a kept run";
    records::GhostFigure& ghost = *keeper->Ghost();
    EXPECT_FALSE(ghost.Object().IsActive()) << "nothing recorded for the frame play began on";
    // The pose of the latest step recorded at or before each frame of the level.
    const struct {
        // The entries stand for level frames 1 to 8. Frames 3 to 5 have no record of their own and
        // hold the step of frame 2, index 1; frame 6 moves on to index 2.
        std::size_t step;  // into the track
        bool shown;
    } frames[] = {{0, true}, {1, true}, {1, true}, {1, true}, {1, true}, {2, true}, {3, false}, {4, true}};
    for (const auto& expected : frames) {
        Frames(1);
        const GhostFrame& at = track[expected.step];
        SCOPED_TRACE(*LevelFrames());
        ASSERT_TRUE(ghost.Object().IsActive());
        EXPECT_FLOAT_EQ(ghost.GetTransform().Position().x, at.x);
        // On the hidden step the ghost object stays active and keeps moving; only the figure
        // inside it is switched off.
        EXPECT_EQ(ghost.figure->IsActive(), expected.shown) << "hidden where she was";
        EXPECT_FLOAT_EQ(ghost.figure->GetTransform().LocalScale().x, -1) << "facing left";
        EXPECT_NEAR(ghost.limbs[2]->GetTransform().LocalRotation().EulerAngles().z, 20, 1e-3);
    }
    // Level frame 9 is past the last recorded frame, 8, so the whole object goes inactive.
    Frames(1);
    EXPECT_FALSE(ghost.Object().IsActive()) << "gone once the run is over";
}

TEST_F(GhostPlayback, StaysAwayWithTheSettingOff) {
    // Switched off before the level starts, since the ghost is made for the level as it begins. A
    // kept run exists here too, so only the setting can explain the null.
    settings::PlayerSettings::ShowGhost(false);
    Start(1, 0);
    UntilLoaded();
    UntilPlay();
    Frames(3);
    EXPECT_EQ(records::RunKeeper::Current()->Ghost(), nullptr);
}

}  // namespace

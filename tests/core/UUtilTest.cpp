#include "core/UUtil.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"

namespace {

class UUtilWaits : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
    int calls = 0;
    UUtil::Callback Count() {
        return [this] { ++calls; };
    }
};

TEST_F(UUtilWaits, ZeroWaitsCallBackWithinTheCall) {
    UUtil::Wait(0, Count());
    UUtil::WaitTime(0, Count(), false);
    UUtil::WaitTime(-1, Count(), true);
    EXPECT_EQ(calls, 3);
}

TEST_F(UUtilWaits, FrameWaitCountsFrames) {
    UUtil::Wait(3, Count());
    engine::Engine::RunFrames(2);
    EXPECT_EQ(calls, 0);
    engine::Engine::RunFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(UUtilWaits, GameTimeWaitHoldsWhileTimeIsStoppedRealTimeWaitDoesNot) {
    UUtil::WaitTime(1, Count(), false);
    engine::Time::SetScale(0);
    engine::Engine::RunFrames(120);
    EXPECT_EQ(calls, 0);
    UUtil::WaitTime(1, Count(), true);
    engine::Engine::RunFrames(61);
    EXPECT_EQ(calls, 1);
    engine::Time::SetScale(1);
    engine::Engine::RunFrames(61);
    EXPECT_EQ(calls, 2);
}

TEST_F(UUtilWaits, WaitsSurviveSceneChanges) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    UUtil::Wait(2, Count());
    engine::SceneManager::Load("Next", engine::LoadMode::Single);
    engine::Engine::RunFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST(UUtilRandom, FixedYVectorKeepsYAndStaysInRange) {
    for (int i = 0; i < 200; ++i) {
        const auto v = UUtil::GetRandomVector3FixedY(-1, 1, 5);
        EXPECT_EQ(v.y, 5);
        EXPECT_GE(v.x, -1);
        EXPECT_LE(v.x, 1);
        EXPECT_GE(v.z, -1);
        EXPECT_LE(v.z, 1);
    }
}

}  // namespace

/*
 * Checks that waits call back on the right frame, whatever the time scale, the scene or the place
 * in the frame where they were asked for. The first fixture counts callbacks around single waits.
 * The second runs each row of a table from each frame place through a probe and compares frame
 * numbers. Time scale and scenes are engine-wide state, so the teardowns reset the engine.
 */
#include "core/UUtil.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "platform/runtime/Engine.h"
#include "platform/runtime/FramePhaseProbe.h"
#include "platform/scene/SceneManager.h"

namespace {

using testsupport::FramePlace;

class UUtilWaits : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
    int calls = 0;
    // The callback holds the fixture's address, so a wait must not outlive the test that asked for
    // it.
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
    // One second is 60 frames here; the extra frame leaves room for the wait to finish.
    engine::Engine::RunFrames(61);
    EXPECT_EQ(calls, 1);
    engine::Time::SetScale(1);
    // The game-time wait starts counting only now: the 181 frames run at scale 0 added nothing to
    // it.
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

struct TimedWait {
    const char* name;
    float seconds;  // 0: a wait of one frame
    bool real;
    // Only game-time waits stretch with this: one second at 0.2 takes 1 / 0.2 * 60 = 300 frames,
    // while a real second stays at 60.
    float scale;
    long long frames;  // after the frame it was asked for in
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const TimedWait& w, std::ostream* out) { *out << w.name; }

// Counted on the clock, not by summing float frame lengths: N frames' worth of time ends N
// frames on, from wherever in the frame the wait was asked for.
const TimedWait kTimedWaits[] = {
    {"OneFrame", 0, false, 1, 1},         {"Game0_2s", 0.2f, false, 1, 12},
    {"Game1s", 1, false, 1, 60},          {"Game2s", 2, false, 1, 120},
    {"Game2_1s", 2.1f, false, 1, 126},    {"Real0_5s", 0.5f, true, 1, 30},
    {"Real1s", 1, true, 1, 60},           {"Game1sInSlowMotion", 1, false, 0.2f, 300},
    {"Real1sInSlowMotion", 1, true, 0.2f, 60},
};

class UUtilWaitLength : public ::testing::TestWithParam<std::tuple<FramePlace, TimedWait>> {
protected:
    void TearDown() override {
        engine::Engine::Reset();
        engine::Time::SetScale(1);
    }
    testsupport::FramePhaseProbe& probe = engine::SceneObject::Create("probe").Attach<testsupport::FramePhaseProbe>();
};

TEST_P(UUtilWaitLength, CallsBackOnTheFrameItsLengthNames) {
    const auto& [place, wait] = GetParam();
    engine::Time::SetScale(wait.scale);
    engine::Engine::RunFrames(3);
    // Minus one means not yet, since frame numbers are not negative; the loop below runs until
    // calledAt leaves it.
    long long askedAt = -1, calledAt = -1;
    probe.RunOnceIn(place, [&] {
        askedAt = engine::Time::FrameCount();
        UUtil::Callback note = [&] { calledAt = engine::Time::FrameCount(); };
        if (wait.seconds == 0) {
            UUtil::Wait(1, note);
        } else {
            UUtil::WaitTime(wait.seconds, note, wait.real);
        }
    });
    // The limit lies above the longest case, 300 frames, so a wait that never ends fails the check
    // instead of hanging the test.
    for (int i = 0; i < 400 && calledAt < 0; ++i) engine::Engine::RunFrame();
    ASSERT_GE(askedAt, 0);
    EXPECT_EQ(calledAt - askedAt, wait.frames);
}

// GoogleTest wants unique names made of letters, digits and underscores, which is why the table
// writes 0.2 s as 0_2s.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<FramePlace, TimedWait>>& c) {
    return std::string(NameOf(std::get<0>(c.param))) + "_" + std::get<1>(c.param).name;
}

INSTANTIATE_TEST_SUITE_P(EachPlaceAndLength, UUtilWaitLength,
                         ::testing::Combine(::testing::ValuesIn(testsupport::kEveryFramePlace),
                                            ::testing::ValuesIn(kTimedWaits)),
                         CaseName);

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

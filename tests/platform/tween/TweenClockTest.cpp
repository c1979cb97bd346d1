/*
 * Checks which time a tween advances by: game frames follow the time scale, real frames ignore it,
 * and physics steps count in whole fixed steps. Tweens started through the fixture are driven by
 * running frames or seconds, then judged by their value or by the frame on which WhenDone fires.
 * The time scale is global state shared with the engine, so the order of setting it and running
 * frames decides the result.
 */
#include <ostream>
#include <string>

#include "platform/runtime/Time.h"
#include "support/TweenTest.h"

using engine::Engine;
using engine::Time;
using engine::TweenClock;
using testsupport::TweenTest;

namespace {

using TweenClocks = TweenTest;

TEST_F(TweenClocks, RealTimeTweensRunWhileTheGameIsPausedAndGameTimeOnesWait) {
    float game = 0, real = 0;
    Linear(10, 1, &game);
    Linear(10, 1, &real).UsingClock(TweenClock::RealFrame);
    Time::SetScale(0);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_NEAR(real, 5, 1e-3);
    Time::SetScale(0.2f);
    RunSeconds(0.5);
    // Half a second at scale 0.2 is 0.1 s of game time, or 1 of the 10. The real-time tween has
    // had its full second by now.
    EXPECT_NEAR(game, 1, 1e-3) << "a fifth of half a second";
    EXPECT_FLOAT_EQ(real, 10);
}

TEST_F(TweenClocks, PhysicsStepTweensAdvanceByWholeStepsOnly) {
    Linear().UsingClock(TweenClock::PhysicsStep);
    Engine::RunFrame();
    EXPECT_FLOAT_EQ(v, 0) << "a 1/60 s frame holds no whole 0.02 s step yet";
    // Two frames make 0.0333 s, which holds one step with 0.0133 s carried over, so the value is
    // 10 * 0.02 = 0.2.
    Engine::RunFrame();
    EXPECT_NEAR(v, 0.2f, 1e-4);
    Engine::RunFrames(4);
    EXPECT_NEAR(v, 1, 1e-4) << "six frames of 1/60 s hold five steps";
    Time::SetScale(0);
    Engine::RunFrames(10);
    EXPECT_NEAR(v, 1, 1e-4) << "no step runs at time scale 0";
}

TEST_F(TweenClocks, ChangingTheClockTwiceLeavesOneUpdatePerFrame) {
    // If a clock left behind kept its own update, the tween would advance more than once per frame
    // and be past 5 after half a second.
    Linear().UsingClock(TweenClock::PhysicsStep).UsingClock(TweenClock::GameFrame).UsingClock(TweenClock::PhysicsStep)
        .UsingClock(TweenClock::GameFrame);
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
}

}  // namespace

namespace {

struct TweenLength {
    const char* name;
    float seconds;
    int legs;
    TweenClock clock;
    float scale;
    int frames;
};

void PrintTo(const TweenLength& c, std::ostream* out) { *out << c.name; }

class TweenEndFrame : public TweenTest, public ::testing::WithParamInterface<TweenLength> {
protected:
    void TearDown() override {
        TweenTest::TearDown();
        // The scale is a static setting that outlives the fixture object, so the case's value is
        // put back to normal here.
        Time::SetScale(1);
    }
};

// Tweens are due by the same rule as timed waits: N frames' worth of time ends on frame N.
TEST_P(TweenEndFrame, EndsOnTheFrameItsLengthNames) {
    const TweenLength& c = GetParam();
    Time::SetScale(c.scale);
    // Starts the tween a few frames into the run; its length is counted from its own creation, not
    // from the first frame.
    Engine::RunFrames(3);
    int doneAt = -1, frame = 0;
    Linear(10, c.seconds).Looping(c.legs, engine::LoopMode::PingPong).UsingClock(c.clock).WhenDone([&] {
        doneAt = frame;
    });
    // The cap is above the longest case, 300 frames, so a tween that never ends fails with -1
    // instead of hanging. The counter goes up before the frame runs, which makes the first frame
    // number 1 inside the callback.
    while (doneAt < 0 && frame < 400) {
        ++frame;
        Engine::RunFrame();
    }
    EXPECT_EQ(doneAt, c.frames);
    EXPECT_NEAR(v, c.legs % 2 == 0 ? 0 : 10, 1e-4) << "at rest where its last leg ends";
}

// Expected frames are seconds * legs * 60, divided by the scale for game time. Four legs of 0.25 s
// give 60, and 1 s at scale 0.2 gives 300, while the real clock stays at 60.
const TweenLength kLengths[] = {
    {"Game0_2s", 0.2f, 1, TweenClock::GameFrame, 1, 12},
    {"Game1s", 1, 1, TweenClock::GameFrame, 1, 60},
    {"Game2s", 2, 1, TweenClock::GameFrame, 1, 120},
    {"Game3s", 3, 1, TweenClock::GameFrame, 1, 180},
    {"PingPongPulse4x0_25s", 0.25f, 4, TweenClock::GameFrame, 1, 60},
    {"Real0_5s", 0.5f, 1, TweenClock::RealFrame, 1, 30},
    {"Game1sInSlowMotion", 1, 1, TweenClock::GameFrame, 0.2f, 300},
    {"Real1sInSlowMotion", 1, 1, TweenClock::RealFrame, 0.2f, 60},
    {"Step1s", 1, 1, TweenClock::PhysicsStep, 1, 60},
};

std::string CaseName(const ::testing::TestParamInfo<TweenLength>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(EachLength, TweenEndFrame, ::testing::ValuesIn(kLengths), CaseName);

}  // namespace

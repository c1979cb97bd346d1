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
    EXPECT_NEAR(game, 1, 1e-3) << "a fifth of half a second";
    EXPECT_FLOAT_EQ(real, 10);
}

TEST_F(TweenClocks, PhysicsStepTweensAdvanceByWholeStepsOnly) {
    Linear().UsingClock(TweenClock::PhysicsStep);
    Engine::RunFrame();
    EXPECT_FLOAT_EQ(v, 0) << "a 1/60 s frame holds no whole 0.02 s step yet";
    Engine::RunFrame();
    EXPECT_NEAR(v, 0.2f, 1e-4);
    Engine::RunFrames(4);
    EXPECT_NEAR(v, 1, 1e-4) << "six frames of 1/60 s hold five steps";
    Time::SetScale(0);
    Engine::RunFrames(10);
    EXPECT_NEAR(v, 1, 1e-4) << "no step runs at time scale 0";
}

TEST_F(TweenClocks, ChangingTheClockTwiceLeavesOneUpdatePerFrame) {
    Linear().UsingClock(TweenClock::PhysicsStep).UsingClock(TweenClock::GameFrame).UsingClock(TweenClock::PhysicsStep)
        .UsingClock(TweenClock::GameFrame);
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
}

}  // namespace

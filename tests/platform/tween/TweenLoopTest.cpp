/*
 * Checks repeated legs: restarting, going back and forth, endless, and several within one frame.
 * The tests run whole or partial legs and then compare the value with a journal or counter filled
 * by the leg and done callbacks. The done callback is expected once, after the last leg's own
 * callback.
 */
#include "support/TweenTest.h"

using engine::LoopMode;
using engine::Tween;
using testsupport::TweenTest;

namespace {

using Journal = std::vector<std::string>;

class TweenLoops : public TweenTest {
protected:
    // Notes the value at every callback, so order, count and timing show together.
    std::function<void()> NoteValue(std::string what) {
        // Rounded to a whole number, so a tiny float error at the end of a leg does not change the
        // text.
        return [this, what] { journal.push_back(what + "@" + std::to_string(std::lround(v))); };
    }
};

TEST_F(TweenLoops, RestartLegsJumpBackToTheStartAndReportEachLeg) {
    Linear().Looping(3, LoopMode::Restart).WhenLegEnds(Note("leg")).WhenDone(NoteValue("done"));
    RunSeconds(1.5);
    // Halfway through the second leg, which began again from 0.
    EXPECT_NEAR(v, 5, 1e-3);
    EXPECT_EQ(journal, (Journal{"leg"}));
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(journal, (Journal{"leg", "leg", "leg", "done@10"}));
}

TEST_F(TweenLoops, PingPongGoesThereAndBackWithACallbackAtTheTurnAndTheEnd) {
    Tween t = Linear().Looping(2, LoopMode::PingPong).WhenLegEnds(NoteValue("leg")).WhenDone(NoteValue("done"));
    RunSeconds(1);
    EXPECT_EQ(journal, (Journal{"leg@10"}));
    RunSeconds(0.25);
    EXPECT_NEAR(v, 7.5f, 1e-3);
    RunSeconds(0.75);
    EXPECT_NEAR(v, 0, 1e-3);
    EXPECT_EQ(journal, (Journal{"leg@10", "leg@0", "done@0"}));
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenLoops, EndlessPingPongRunsUntilFinishEndsItsCurrentLeg) {
    int legs = 0;
    Tween t = Linear().Looping(Tween::kEndless, LoopMode::PingPong).WhenLegEnds([&] { ++legs; })
                  .WhenDone(NoteValue("done"));
    // Twenty whole legs and a quarter of the next. Odd legs climb, so number 21 is at 2.5, and
    // Finish takes it to 10 instead of back to 0.
    RunSeconds(20.25);
    EXPECT_EQ(legs, 20);
    EXPECT_NEAR(v, 2.5f, 1e-2) << "the 21st leg goes up again";
    EXPECT_TRUE(t.IsRunning());
    t.Finish();
    EXPECT_EQ(legs, 21);
    EXPECT_EQ(journal, (Journal{"done@10"}));
}

TEST_F(TweenLoops, ReplayedEndlessTweenIsEndlessAgainAfterFinish) {
    Tween t = Linear().Looping(Tween::kEndless, LoopMode::Restart).KeepWhenDone();
    RunSeconds(0.5);
    t.Finish();
    ASSERT_TRUE(t.IsFinished());
    // Finish ends an endless tween early, and that must not turn it into a finite one: after 5.5 s
    // it is halfway through its sixth leg.
    t.Replay();
    RunSeconds(5.5);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_NEAR(v, 5, 1e-2);
}

TEST_F(TweenLoops, LegCallbacksOfALongFrameAllRun) {
    int legs = 0;
    Linear(10, 0.05f).Looping(4).WhenLegEnds([&] { ++legs; });
    // One frame of 0.3 s covers all four legs, 0.2 s together, so a single update has to report
    // four leg ends.
    engine::Engine::RunFrame(0.3);
    EXPECT_EQ(legs, 4);
}

}  // namespace

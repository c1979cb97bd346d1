/*
 * Checks what a tween handle can do to a running, finished or discarded tween. Most tests start a
 * linear run of v from 0 to 10 over one second, advance time, act on the handle, and compare v,
 * the handle's state and the journal of callbacks. Operations that share one shape are rows of a
 * table, applied at half time. The rest cover delays, callbacks that act on their own tween, and
 * bad input, which is logged and leaves things unchanged or yields an inert handle.
 */
#include <functional>

#include "platform/core/Log.h"
#include "support/CaseNames.h"
#include "support/TweenTest.h"

using engine::Ease;
using engine::Engine;
using engine::Tween;
using engine::Tweens;
using testsupport::TweenTest;

namespace {

using TweenControl = TweenTest;

TEST_F(TweenControl, RunsWithTheDefaultEaseAndIsDiscardedWhenDone) {
    Tween t = Tweens::Float([this] { return v; }, [this](float x) { v = x; }, 10, 1);
    RunSeconds(0.5);
    // With half the time left the curve gives 1 - 0.5 * 0.5 = 0.75, where a linear run would show
    // 5.
    EXPECT_NEAR(v, 7.5f, 1e-3) << "out-quadratic at half time";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenControl, StartValueIsReadWhenTheDelayEnds) {
    Linear().WithDelay(0.5f);
    RunSeconds(0.25);
    v = 2;  // someone else moves the value during the delay
    RunSeconds(0.25);
    EXPECT_NEAR(v, 2, 1e-3);
    RunSeconds(0.5);
    // Halfway from 2 to 10. A start value read at creation would give 5 here.
    EXPECT_NEAR(v, 6, 1e-3);
}

struct ControlCase {
    const char* name;
    std::function<void(const Tween&)> act;  // at 0.5 s of a kept 0 -> 10 over 1 s, linear
    // Read before any further frame runs, so it shows whether the operation writes the value
    // itself or leaves that to the next update.
    float rightAfter;
    float quarterSecondLater;
    bool alive;
};

class TweenControlAtHalfTime : public TweenTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(TweenControlAtHalfTime, ChangesTheValueAsExpected) {
    const ControlCase& c = GetParam();
    // Kept, so that the row which finishes the tween can still expect a live handle; Discard is
    // the one row that ends it.
    Tween t = Linear().KeepWhenDone();
    RunSeconds(0.5);
    ASSERT_NEAR(v, 5, 1e-3);
    c.act(t);
    EXPECT_NEAR(v, c.rightAfter, 1e-3);
    RunSeconds(0.25);
    EXPECT_NEAR(v, c.quarterSecondLater, 1e-3);
    EXPECT_EQ(t.IsAlive(), c.alive);
}

// The last four rows show that changing the ends or the length keeps the elapsed time and leaves
// the value alone until the next update. At 0.75 s, SetFrom(4) gives 4 + 6 * 0.75 = 8.5,
// SetDuration(2) gives 10 * 0.375 = 3.75, and Retarget(2, 6, 2) gives 2 + 4 * 0.375 = 3.5.
const ControlCase kControlCases[] = {
    {"Nothing", [](const Tween&) {}, 5, 7.5f, true},
    {"Suspend", [](const Tween& t) { t.Suspend(); }, 5, 5, true},
    {"SuspendResume", [](const Tween& t) { t.Suspend(); t.Resume(); }, 5, 7.5f, true},
    {"ReturnToStart", [](const Tween& t) { t.ReturnToStart(); }, 0, 0, true},
    {"Replay", [](const Tween& t) { t.Replay(); }, 0, 2.5f, true},
    {"RunBackward", [](const Tween& t) { t.RunBackward(); }, 5, 2.5f, true},
    {"Finish", [](const Tween& t) { t.Finish(); }, 10, 10, true},
    {"Discard", [](const Tween& t) { t.Discard(); }, 5, 5, false},
    {"SetTo", [](const Tween& t) { t.SetTo(20.0f); }, 5, 15, true},
    {"SetFrom", [](const Tween& t) { t.SetFrom(4.0f); }, 5, 8.5f, true},
    {"SetDuration", [](const Tween& t) { t.SetDuration(2); }, 5, 3.75f, true},
    {"Retarget", [](const Tween& t) { t.Retarget(2.0f, 6.0f, 2); }, 5, 3.5f, true},
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(EachOperation, TweenControlAtHalfTime, ::testing::ValuesIn(kControlCases),
                         testsupport::PrintedName());

TEST_F(TweenControl, ReplayKeepsOrSkipsTheDelay) {
    Tween t = Linear().WithDelay(0.5f).KeepWhenDone();
    RunSeconds(1.5);
    ASSERT_FLOAT_EQ(v, 10);
    t.Replay();
    // Exactly the length of the delay, so the value is still at the start; the replay without the
    // delay covers half the run in the same time.
    RunSeconds(0.5);
    EXPECT_NEAR(v, 0, 1e-3) << "waits its delay again";
    t.Replay(false);
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
}

TEST_F(TweenControl, KeptTweenRunsBackwardFromItsEndAndStopsAtTheStart) {
    int done = 0;
    Tween t = Linear().KeepWhenDone().WhenDone([&] { ++done; });
    RunSeconds(1);
    ASSERT_TRUE(t.IsFinished());
    t.RunBackward();
    EXPECT_TRUE(t.IsRunningBackward());
    RunSeconds(0.25);
    EXPECT_NEAR(v, 7.5f, 1e-3);
    // Longer than the 0.75 s left on the way back, which shows that the tween stops at the start
    // and does not run past it.
    RunSeconds(1);
    EXPECT_NEAR(v, 0, 1e-3);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.IsAlive());
    EXPECT_EQ(done, 1) << "reaching the start backward is not an ending";
    t.RunForward();
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
}

TEST_F(TweenControl, FinishRunsTheCallbacksOnceAndDiscardsAnUnkeptTween) {
    Tween t = Linear().WhenLegEnds(Note("leg")).WhenDone(Note("done"));
    RunSeconds(0.25);
    t.Finish();
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"leg", "done"}));
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenControl, FinishBeforeTheStartReadsTheStartValueFirst) {
    v = 4;
    Tween t = Linear(10, 1).WithDelay(1).KeepWhenDone();
    t.Finish();
    EXPECT_FLOAT_EQ(v, 10);
    // Going back to the start reveals which start value was stored: 4 proves that Finish read it
    // although the delay had not ended.
    t.ReturnToStart();
    EXPECT_FLOAT_EQ(v, 4);
}

TEST_F(TweenControl, DiscardRunsNoCallbackAndLeavesEveryHandleInert) {
    Tween t = Linear().WhenDone(Note("done"));
    // A second handle to the same tween, kept to test that handles go inert together and cannot
    // reach a tween created later.
    Tween copy = t;
    RunSeconds(0.5);
    t.Discard();
    float other = 0;
    Tween next = Linear(100, 1, &other);  // may take the discarded tween's place in the pool
    copy.Finish();
    copy.Replay();
    copy.SetTo(50.0f);
    copy.Discard();
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_TRUE(next.IsAlive());
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
    EXPECT_NEAR(other, 50, 1e-2) << "the new tween is untouched by the old handle";
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenControl, ZeroOrNegativeDurationCompletesOnTheFirstUpdate) {
    for (float seconds : {0.0f, -1.0f}) {
        v = 0;
        journal.clear();
        // Endless on purpose: with no length, legs could repeat forever inside one update, so such
        // a tween must end after a single leg.
        Tween t = Linear(10, seconds).Looping(Tween::kEndless).WhenLegEnds(Note("leg")).WhenDone(Note("done"));
        Engine::RunFrame();
        EXPECT_FLOAT_EQ(v, 10) << seconds;
        EXPECT_EQ(journal, (std::vector<std::string>{"leg", "done"})) << seconds;
        EXPECT_FALSE(t.IsAlive());
    }
}

// The given 10 counts as a distance, so the run goes from 3 to 3 + 10 = 13.
TEST_F(TweenControl, OffsetEndIsAddedToTheStartValueReadAtStart) {
    v = 3;
    Linear(10, 1).ByOffset();
    RunSeconds(1);
    EXPECT_NEAR(v, 13, 1e-3);
}

TEST_F(TweenControl, ValueOfAnotherTypeIsLoggedAndIgnored) {
    engine::LogCapture log;
    Tween t = Linear().KeepWhenDone();
    t.SetTo(engine::Vector3{1, 2, 3});
    t.SetFrom(engine::Color::White());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(TweenControl, MissingGetterOrSetterMakesNoTween) {
    engine::LogCapture log;
    Tween t = Tweens::Float(nullptr, [this](float x) { v = x; }, 10, 1);
    EXPECT_FALSE(t.IsAlive());
    t.WithEase(Ease::Linear).Replay();  // an empty handle is inert too
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getter and a setter"));
}

TEST_F(TweenControl, CallbackMayDiscardOrReplayItsOwnTween) {
    Tween self = Linear().Looping(3).WhenDone(Note("done"));
    // Attached after self has its value, because the callback uses the handle by reference. It
    // discards the tween in the middle of its own update; the two remaining legs and the done
    // callback must then not run.
    self.WhenLegEnds([&] {
        journal.push_back("leg");
        self.Discard();
    });
    RunSeconds(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"leg"}));

    journal.clear();
    int replays = 0;
    Tween again = Linear().KeepWhenDone();
    again.WhenDone([&] {
        // The first two endings replay and the third does not, giving three runs of one second
        // within the 3.5 s below.
        if (++replays < 3) again.Replay();
    });
    RunSeconds(3.5);
    EXPECT_EQ(replays, 3);
    EXPECT_NEAR(v, 10, 1e-3);
    EXPECT_TRUE(again.IsFinished());
}

TEST_F(TweenControl, TweensStartedFromACallbackRunFromTheNextUpdate) {
    // Sized once and never resized, since the tweens write through pointers to its elements.
    std::vector<float> chained(64, 0.0f);
    Linear(10, 0.5f).WhenDone([&] {
        for (float& c : chained) Linear(1, 1, &c);  // enough to make the pool grow mid-pass
    });
    RunSeconds(0.5);
    // The new tweens were created during the update that just ended and have not moved yet; half a
    // second later they are at exactly half.
    EXPECT_FLOAT_EQ(chained.front(), 0);
    RunSeconds(0.5);
    EXPECT_NEAR(chained.front(), 0.5f, 1e-3);
    EXPECT_NEAR(chained.back(), 0.5f, 1e-3);
}

}  // namespace

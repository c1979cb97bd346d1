/*
 * Checks sequences, which place tweens and callbacks on a common timeline and then run them as
 * one. Then appends after what is already there, With starts together with the tween before it,
 * and At takes a time of its own. The tests drive the sequence forward, backward or back to its
 * start, and compare the animated floats with the times at which their tweens are due. A tween
 * placed in a sequence gives up its own clock and its own control, and ends with the sequence.
 */
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/runtime/Time.h"
#include "support/TweenTest.h"

using engine::LoopMode;
using engine::Time;
using engine::Tween;
using engine::TweenClock;
using engine::Tweens;
using engine::TweenSequence;
using testsupport::TweenTest;

namespace {

using Journal = std::vector<std::string>;

// Two parameters animated together, like a screen effect: a then b after it, c with a.
class TweenSequences : public TweenTest {
protected:
    // On the timeline a runs from 0 to 1 s, c from 0 to 0.5 s and b from 1 to 2 s, with the
    // callback at 2 s. The tests below derive their expected values from these times.
    TweenSequence Effect() {
        return Tweens::Sequence()
            .Then(Linear(10, 1, &a))
            .With(Linear(1, 0.5f, &c))
            .Then(Linear(4, 1, &b))
            .ThenCall(Note("end"))
            .KeepWhenDone();
    }
    float a = 0, b = 0, c = 0;
};

TEST_F(TweenSequences, PlacesTweensAfterAndWithEachOtherAndCallsAtItsEnd) {
    float d = 0;
    // d runs from 0.25 to 0.75 s, inside the existing length, so the total stays at 2 s. The later
    // KeepWhenDone(false) overrides the one set in Effect, which is why the handle is dead at the
    // end.
    TweenSequence s = Effect().At(0.25f, Linear(1, 0.5f, &d)).KeepWhenDone(false);
    EXPECT_FLOAT_EQ(s.Length(), 2);
    RunSeconds(0.5);
    EXPECT_NEAR(a, 5, 1e-3);
    EXPECT_NEAR(c, 1, 1e-3);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_NEAR(d, 0.5f, 1e-3);
    RunSeconds(1);
    EXPECT_NEAR(a, 10, 1e-3);
    EXPECT_NEAR(b, 2, 1e-3);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.5);
    EXPECT_NEAR(b, 4, 1e-3);
    EXPECT_EQ(journal, (Journal{"end"}));
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(TweenSequences, LaterTweenStartsFromTheValueTheEarlierOneLeft) {
    float alpha = 0;
    auto get = [&] { return alpha; };
    // The clamp makes the first tween aim at 3 while the value stops at 1, so the target and the
    // value actually reached differ. The second tween must read the latter: from 1 to 0 over 2 s
    // it shows 0.5 after one second.
    auto set = [&](float x) { alpha = std::clamp(x, 0.0f, 1.0f); };
    Tweens::Sequence()
        .Then(Tweens::Float(get, set, 3, 1).WithEase(engine::Ease::Linear))
        .Then(Tweens::Float(get, set, 0, 2).WithEase(engine::Ease::Linear));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(alpha, 1);
    RunSeconds(1);
    EXPECT_NEAR(alpha, 0.5f, 1e-3) << "the second fade starts from the clamped 1, not from 0";
}

TEST_F(TweenSequences, KeptSequenceReplaysFromItsStartWithItsCallbacks) {
    TweenSequence s = Effect();
    RunSeconds(2);
    ASSERT_TRUE(s.IsFinished());
    s.Replay();
    // No frame has run since Replay, so the values are put back by the call itself.
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(c, 0);
    RunSeconds(0.5);
    EXPECT_NEAR(a, 5, 1e-3);
    RunSeconds(1.5);
    EXPECT_NEAR(b, 4, 1e-3);
    EXPECT_EQ(journal, (Journal{"end", "end"}));
}

TEST_F(TweenSequences, RunsBackwardFromItsEndToItsStartValues) {
    TweenSequence s = Effect();
    RunSeconds(2);
    s.RunBackward();
    // Backward from 2 s, this stands at 1.5 s on the timeline, halfway through b. Another 1.25 s
    // leads to 0.25 s, where a is at 2.5 and c at 0.5.
    RunSeconds(0.5);
    EXPECT_NEAR(b, 2, 1e-3);
    EXPECT_NEAR(a, 10, 1e-3);
    RunSeconds(1.25);
    EXPECT_NEAR(a, 2.5f, 1e-3);
    EXPECT_NEAR(c, 0.5f, 1e-3);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_FALSE(s.IsRunning());
    EXPECT_TRUE(s.IsAlive());
    EXPECT_EQ(journal, (Journal{"end"})) << "callbacks run going forward only";
}

TEST_F(TweenSequences, RunsBackwardFromMidwayWhenStoppedEarly) {
    TweenSequence s = Effect();
    RunSeconds(0.5);
    s.RunBackward();
    // Leads back from 0.5 s to 0.25 s; the second tween's start at 1 s was not reached in either
    // direction.
    RunSeconds(0.25);
    EXPECT_NEAR(a, 2.5f, 1e-3);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0) << "never reached, never touched";
}

TEST_F(TweenSequences, ReturnToStartLetsEarlierTweensDecideASharedValue) {
    // Both tweens drive v, and the second read 10 as its start value. The starts must be restored
    // from the last tween to the first, or v would be left at 10.
    TweenSequence s = Tweens::Sequence().Then(Linear(10, 1)).Then(Linear(20, 1));
    RunSeconds(1.5);
    ASSERT_NEAR(v, 15, 1e-3);
    s.ReturnToStart();
    EXPECT_FLOAT_EQ(v, 0) << "the first tween's start, not the second's";
    EXPECT_FALSE(s.IsRunning());
}

TEST_F(TweenSequences, PingPongTweensInAKeptSequenceReplayWholly) {
    float flash = 0;
    TweenSequence s = Tweens::Sequence()
                          .Then(Linear(1, 1, &flash).Looping(2, LoopMode::PingPong).WhenLegEnds(Note("turn")))
                          .KeepWhenDone();
    for (int run = 0; run < 2; ++run) {
        s.Replay();
        // The tween's two legs fill 2 s, so this is halfway through the way back. Two leg ends per
        // run make four entries over the two runs.
        RunSeconds(1.5);
        EXPECT_NEAR(flash, 0.5f, 1e-3);
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(flash, 0);
    }
    EXPECT_EQ(journal, (Journal{"turn", "turn", "turn", "turn"}));
}

TEST_F(TweenSequences, RunsOnItsOwnClockWhateverItsTweensSay) {
    Tweens::Sequence().Then(Linear().UsingClock(TweenClock::PhysicsStep)).UsingClock(TweenClock::RealFrame);
    // Stops game time and with it the physics steps, so v could not move if the inner tween's own
    // clock still counted.
    Time::SetScale(0);
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
}

TEST_F(TweenSequences, CallbackAtTheStartRunsOnceAndAnEmptySequenceEndsAtOnce) {
    Tweens::Sequence().ThenCall(Note("first")).Then(Linear()).ThenCall(Note("last"));
    // Has a callback but no tween, so its length is zero: it must still run the callback and then
    // end in its first update.
    TweenSequence empty = Tweens::Sequence().ThenCall(Note("only"));
    RunSeconds(0.5);
    EXPECT_EQ(journal, (Journal{"first", "only"}));
    EXPECT_FALSE(empty.IsAlive());
    RunSeconds(0.5);
    EXPECT_EQ(journal, (Journal{"first", "only", "last"}));
}

TEST_F(TweenSequences, TweenOfADestroyedObjectDropsOutAndTheRestRunsOn) {
    auto& box = engine::SceneObject::Create("box");
    Tweens::Sequence().Then(Tweens::Move(box.GetTransform(), {5, 0, 0}, 1)).With(Linear(10, 2));
    RunSeconds(0.5);
    box.Destroy();
    RunSeconds(1);
    // 1.5 s of the 2 s tween, so the sequence kept its pace after losing the other one.
    EXPECT_NEAR(v, 7.5f, 1e-3);
}

TEST_F(TweenSequences, OwnsItsTweens) {
    engine::LogCapture log;
    Tween inner = Linear();
    Tween gone = Linear(5, 1, &a);
    gone.Discard();
    // Mixes an empty handle, a live tween and a discarded one, of which the live one alone counts
    // towards the length.
    TweenSequence s = Tweens::Sequence().Then(Tween{}).Then(inner).Then(gone);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "discarded tween"));
    EXPECT_FLOAT_EQ(s.Length(), 1) << "none and discarded tweens add nothing";

    inner.Suspend();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "run by the sequence"));
    // A tween belongs to one sequence at most; the second attempt is refused with an error and the
    // first sequence goes on running it.
    Tweens::Sequence().Then(inner);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already in a sequence"));
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3) << "suspending the tween alone did nothing";

    // Ends the tween inside as well, which leaves nothing alive in the pool and v where it was.
    s.Discard();
    EXPECT_FALSE(inner.IsAlive());
    EXPECT_EQ(Tweens::AliveCount(), 0u);
    RunSeconds(0.5);
    EXPECT_NEAR(v, 5, 1e-3);
}

}  // namespace

/*
 * Pins down when routines start, resume and end, by driving the engine frame by frame and looking
 * at what small coroutines have recorded. Each test starts routines on a host component, runs a
 * chosen number of frames, and checks a log or counter that the coroutine holds by reference.
 * Where it matters that a routine is really gone, the scheduler's live count must return to zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"

using namespace engine;

namespace {

struct Host : Component {};

class Routines : public ::testing::Test {
protected:
    // The engine and its scheduler are shared by the whole process, so routines left here would
    // run on in the next test. The log is a fixture member and outlives this reset.
    void TearDown() override { Engine::Reset(); }
    Host& host = SceneObject::Create("host").Attach<Host>();
    std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await kNextPhysicsStep;
    log.push_back("step");
    co_await EndOfFrame{};
    log.push_back("end");
}

TEST_F(Routines, FirstStepRunsInsideTheStartCallThenEachWaitResumesInItsPhase) {
    host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Engine::RunFrame(0.01);  // no physics step in this frame
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame"}));
    // The two frames add up to 0.02 s, enough for one physics step. The routine resumes in it and
    // then waits for an end of frame that is still ahead.
    Engine::RunFrame(0.01);  // one step, then the end of the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "step", "end"}));
    EXPECT_EQ(RoutineScheduler::Get().LiveCount(), 0u);
}

Routine WaitGame(bool& done, double s) {
    co_await Seconds{s};
    done = true;
}

Routine WaitReal(bool& done, double s) {
    co_await RealSeconds{s};
    done = true;
}

TEST_F(Routines, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    bool game = false, real = false;
    host.StartRoutine(WaitGame(game, 1.0));
    host.StartRoutine(WaitReal(real, 1.0));
    Time::SetScale(0);
    // 61 frames of 1/60 s are just over one real second, while game time has not moved at all.
    Engine::RunFrames(61);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetScale(1);
    // 59/60 s of game time is still short of the wait; the two frames after it make 61/60 s, one
    // frame more than needed, which leaves room for rounding.
    Engine::RunFrames(59);
    EXPECT_FALSE(game);
    Engine::RunFrames(2);
    EXPECT_TRUE(game);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child's first step runs inside this await, so both start lines are logged before any
    // frame has run.
    co_await Child(log);
    log.push_back("parent end");
}

TEST_F(Routines, AwaitingARoutineRunsItToTheEndFirst) {
    host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // One frame is enough for both ends: the parent goes on in the same frame in which its child
    // finishes.
    Engine::RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Routine Forever(int& ticks) {
    for (;;) {
        // Counted before the wait, so the total is one for the start call plus one for each
        // resumption.
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(Routines, StopAndDeactivationAndDestructionEndRoutines) {
    int stopped = 0, deactivated = 0, destroyed = 0;
    const RoutineHandle h = host.StartRoutine(Forever(stopped));
    auto& other = SceneObject::Create("other").Attach<Host>();
    auto& third = SceneObject::Create("third").Attach<Host>();
    other.StartRoutine(Forever(deactivated));
    third.StartRoutine(Forever(destroyed));
    // Brings all three counters to 2: one from the start call and one from this frame.
    Engine::RunFrame();
    host.StopRoutine(h);
    other.Object().Deactivate();
    third.Object().Destroy();
    Engine::RunFrames(3);
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(deactivated, 2);
    EXPECT_EQ(destroyed, 3);  // the object lives to the end of the frame after the request
    EXPECT_EQ(RoutineScheduler::Get().LiveCount(), 0u);
    host.StopRoutine(h);  // stale handle: nothing happens
}

Routine StopsItself(Component& self, RoutineHandle& mine, int& after) {
    // The handle is assigned only when StartRoutine returns, and this first step runs inside that
    // call. Waiting a frame makes sure that mine is set before it is used.
    co_await NextFrame{};
    self.StopRoutine(mine);
    ++after;  // still runs: the frame ends only at the next suspension
    co_await NextFrame{};
    ++after;
}

TEST_F(Routines, RoutineStoppingItselfEndsAtItsNextWait) {
    int after = 0;
    RoutineHandle mine = host.StartRoutine(StopsItself(host, mine, after));
    Engine::RunFrames(3);
    EXPECT_EQ(after, 1);
}

Routine DeactivatesHost(Component& self, int& after) {
    // This runs inside StartRoutine, so the host goes inactive before its routine has reached a
    // first wait.
    self.Object().Deactivate();
    co_await NextFrame{};
    ++after;
}

TEST_F(Routines, RoutineDeactivatingItsHostDies) {
    int after = 0;
    host.StartRoutine(DeactivatesHost(host, after));
    Engine::RunFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(RoutineScheduler::Get().LiveCount(), 0u);
}

TEST_F(Routines, InactiveHostDoesNotStartAndSaysSo) {
    LogCapture capture;
    int ticks = 0;
    host.Object().Deactivate();
    // Calling Forever only creates the coroutine; the zero count below shows that its body does
    // not run when the start is refused.
    EXPECT_TRUE(host.StartRoutine(Forever(ticks)).IsEmpty());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
}

TEST_F(Routines, AnErrorInsideARoutineIsLoggedAndEndsIt) {
    LogCapture capture;
    host.StartRoutine(Throws());
    // The first frame resumes the routine into the throw. The error must end up in the log and not
    // escape from RunFrames.
    Engine::RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken step"));
    EXPECT_EQ(RoutineScheduler::Get().LiveCount(), 0u);
}

TEST_F(Routines, PhysicsStepWaitResumesOncePerStep) {
    int steps = 0;
    // The counter is a parameter and not a capture, because captures belong to the lambda object
    // and not to the coroutine frame.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await kNextPhysicsStep;
            ++n;
        }
    };
    host.StartRoutine(counter(steps));
    // Three steps fall into this one frame, so waiting again during a step must mean the next
    // step, neither the current one nor the next frame.
    Engine::RunFrame(0.06);
    EXPECT_EQ(steps, 3);
}

}  // namespace

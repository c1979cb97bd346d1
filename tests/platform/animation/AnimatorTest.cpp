/*
 * Checks the animator as a state machine with timed marks, on a small controller with the states
 * Run, Jump and Fall. The fixture collects what happens in two lists: Journal behaviours write
 * entries and exits to the log, and OnMark adds the ids of passed marks. Most tests step the
 * animator directly with Advance, so the times can be worked out by hand; two run whole engine
 * frames to check its place in the frame and its pause while inactive. The last feeds it faulty
 * names and data.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/NameId.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace {

using engine::AnimatorTransition;
using engine::ConditionKind;
using engine::NameId;

// Writes its state's entries and exits to a list it does not own. The list must outlive every call
// to the behaviour; here it is a member of the fixture, which resets the engine in TearDown while
// the list still exists.
class Journal : public engine::StateBehaviour {
public:
    Journal(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnStateEnter(engine::Animator&) override { log_->push_back("enter " + name_); }
    void OnStateExit(engine::Animator&) override { log_->push_back("exit " + name_); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = std::make_shared<engine::AnimatorController>("Test");
        // IsGrounded starts out true, which the way from Fall back to Run relies on in the timing
        // test.
        c->AddTrigger("Jump").AddBool("IsGrounded", true).AddFloat("Velocity.y");
        run = c->AddState("Run", 0.6f, true);
        jump = c->AddState("Jump", 0.5f, false);
        fall = c->AddState("Fall", 1, true);
        // Run is 0.6 long and loops, so its marks come at 0.15 and 0.45, then at 0.75, 1.05 and so
        // on, 0.6 later for each pass.
        c->AddMark(run, 0.15f, "Step").AddMark(run, 0.45f, "Step").AddMark(jump, 0, "TakeOff");
        c->AddBehaviour<Journal>(run, &log, std::string("Run"));
        c->AddBehaviour<Journal>(jump, &log, std::string("Jump"));
        c->AddTransition({AnimatorTransition::kAnyState, jump, {{ConditionKind::Trigger, NameId("Jump")}}, 0, false, true});
        // The 0.1 is the least time in Jump before this transition may be taken, even if the
        // velocity is below zero earlier.
        c->AddTransition({jump, fall, {{ConditionKind::Less, NameId("Velocity.y"), 0}}, 0.1f});
        c->AddTransition({fall, run, {{ConditionKind::IsTrue, NameId("IsGrounded")}}});
        c->AddTransition({run, fall, {{ConditionKind::IsFalse, NameId("IsGrounded")}}});
        controller = c;
        animator = &engine::SceneObject::Create("Heroine").Attach<engine::Animator>();
        animator->SetController(controller);
        animator->OnMark.Add([this](std::int32_t id) { marks.push_back(id); });
    }
    void TearDown() override { engine::Engine::Reset(); }

    std::shared_ptr<const engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    std::vector<std::string> log;
    std::vector<std::int32_t> marks;
    int run = 0, jump = 0, fall = 0;
};

TEST_F(AnimatorTest, LoopingStateRaisesItsMarksOnEveryPass) {
    animator->Advance(0.1f);  // enters Run, 0.1 in
    EXPECT_TRUE(marks.empty());
    animator->Advance(0.1f);
    EXPECT_EQ(marks.size(), 1u);
    animator->Advance(0.6f);  // past 0.45, wraps and passes 0.15 again
    EXPECT_EQ(marks.size(), 3u);
    // Wrapping round is not a new entry: the log still holds the first one alone.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Run"}));
}

TEST_F(AnimatorTest, OneStepOverSeveralWrapsRaisesEveryMarkItPasses) {
    animator->Advance(0.1f);  // enters Run, 0.1 in
    animator->Advance(1.9f);  // to 2.0: passes 0.15, 0.45, 0.75, 1.05, 1.35, 1.65, 1.95
    EXPECT_EQ(marks.size(), 7u);
    // Three passes take 1.8, so the next mark is due at 1.8 + 0.45 = 2.25, just beyond this step.
    animator->Advance(0.2f);  // to 2.2, 0.4 into the clip: nothing more
    EXPECT_EQ(marks.size(), 7u);
    // The state's time runs on across the loops: it is 2.2 here and not 0.4.
    EXPECT_FLOAT_EQ(animator->StateSeconds(), 2.2f);
}

// An empty component, needed because a routine is started on a component.
struct Host : engine::Component {};

engine::Routine JumpNextFrame(engine::Animator& animator) {
    co_await engine::NextFrame{};
    animator.SetTrigger(NameId("Jump"));
}

// Frame hooks, then routines, then animators: a trigger set by a routine is taken that frame.
TEST_F(AnimatorTest, TakesATriggerSetByARoutineInTheSameFrame) {
    // Lets the animator enter Run first, so that the jump below is a change of state and not part
    // of the start.
    engine::Engine::RunFrames(2);
    ASSERT_TRUE(animator->IsInState("Run"));
    animator->Object().Attach<Host>().StartRoutine(JumpNextFrame(*animator));
    engine::Engine::RunFrame();
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_EQ(marks, (std::vector<std::int32_t>{NameId("TakeOff")}));
}

TEST_F(AnimatorTest, AdvancesByTheFrameOnlyWhileItRuns) {
    engine::SceneObject& later = engine::SceneObject::Create("Later");
    engine::Animator& second = later.Attach<engine::Animator>();
    second.SetController(controller);
    engine::Engine::RunFrame();
    EXPECT_EQ(second.CurrentState(), run);
    later.Deactivate();
    engine::Engine::RunFrames(3);
    // One frame ran before the object was deactivated; the three after it must add nothing.
    EXPECT_FLOAT_EQ(second.StateSeconds(), static_cast<float>(engine::Time::kFrameSeconds));
    later.Activate();
    engine::Engine::RunFrame();
    EXPECT_FLOAT_EQ(second.StateSeconds(), static_cast<float>(2 * engine::Time::kFrameSeconds));
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndMarksAtZeroComeWithTheEntry) {
    animator->Advance(0.01f);
    animator->SetTrigger(NameId("Jump"));
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_FALSE(animator->IsTriggerSet(NameId("Jump")));
    EXPECT_EQ(marks, (std::vector<std::int32_t>{NameId("TakeOff")}));
    animator->SetTrigger(NameId("Jump"));  // again from the same state: it restarts
    animator->Advance(0.01f);
    // The second trigger leaves Jump and enters it again, and so raises the mark at 0 a second
    // time.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Run", "exit Run", "enter Jump", "exit Jump", "enter Jump"}));
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(AnimatorTest, FloatAndBoolTransitionsWaitForTheirMinimumTime) {
    animator->SetTrigger(NameId("Jump"));
    animator->Advance(0.01f);
    animator->SetFloat(NameId("Velocity.y"), -1);
    // Jump has lasted at most 0.01 + 0.05 = 0.06 here, short of 0.1. The next step of 0.06 brings
    // it to at least 0.11, and Fall follows.
    animator->Advance(0.05f);
    EXPECT_TRUE(animator->IsInState("Jump")) << "too early to leave";
    animator->Advance(0.06f);
    EXPECT_TRUE(animator->IsInState("Fall"));
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Run")) << "grounded";
    animator->SetBool(NameId("IsGrounded"), false);
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Fall"));
}

TEST_F(AnimatorTest, UnknownParametersAndFaultyDataAreLoggedAndIgnored) {
    engine::LogCapture capture;
    animator->SetBool(NameId("Nope"), true);
    // IsGrounded is a bool, so the call is refused and the value stays at its initial true.
    animator->SetFloat(NameId("IsGrounded"), 1);  // of another kind
    EXPECT_FALSE(animator->GetBool(NameId("Nope")));
    EXPECT_TRUE(animator->GetBool(NameId("IsGrounded")));
    engine::AnimatorController c("Faulty");
    c.AddFloat("x");
    const int s = c.AddState("Only", 0, false);
    c.AddTransition({s, 7, {}});
    c.AddTransition({s, s, {{ConditionKind::Trigger, NameId("x")}}});
    EXPECT_EQ(c.States()[0].length, 1.0f);
    EXPECT_TRUE(c.Transitions().empty());
    // Five faults are certain to count: the unknown name, the wrong kind, the state of length 0,
    // the missing target state 7 and the trigger condition on a float. The lower bound leaves room
    // for the read of the unknown name to log as well.
    EXPECT_GE(capture.Count(engine::LogLevel::Error), 5);
}

}  // namespace

/*
 * Checks which enter, stay and exit reports a trigger produces, who receives them and in what
 * order. The fixture sends a runner through a gate, with both writing to the shared journal j;
 * stays are left out there to keep it short. Tests run enough steps to bring the runner to a known
 * place, change something, often clear the journal, and compare what follows. The gate's side is
 * recorded before the runner's, and the comparisons rely on that order.
 */
#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

using engine::SceneObject;
using engine::Vector3;
using testsupport::PhysicsTest;
using testsupport::Runner;
using testsupport::TriggerRecorder;
using Journal = std::vector<std::string>;

namespace {

// A runner at 5 units/s towards a gate 2 wide; inside it from about step 16 to step 45.
class Triggers : public PhysicsTest {
protected:
    // The gate spans x 2 to 4 and the capsule has radius 0.5, so they overlap while the runner's
    // centre is between 1.5 and 4.5.
    void SetUp() override {
        gate = &Trigger("gate", {3, 0, 0}, {2, 4, 1});
        gate->Object().Attach<TriggerRecorder>(j, "gate", false);
        runner = &CapsuleBody("runner", {0, 0, 0});
        runner->Object().Attach<Runner>(Vector3{5, 0, 0});
        runner->Object().Attach<TriggerRecorder>(j, "runner", false);
    }
    engine::BoxCollider* gate = nullptr;
    engine::RigidBody* runner = nullptr;
};

TEST_F(Triggers, CrossingEntersStaysAndExitsOnceOnBothSides) {
    // A second recorder with its own journal counts the stays, leaving j with just enters and
    // exits. The 30 or so steps of overlap give about 29 stays, as the first one reports the
    // enter.
    Journal all;
    runner->Object().Attach<TriggerRecorder>(all, "runner");
    Steps(100);
    EXPECT_EQ(j, (Journal{"gate enter runner", "runner enter gate", "gate exit runner", "runner exit gate"}));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "runner enter gate");
    EXPECT_EQ(all.back(), "runner exit gate");
    // 3 units of overlap (gate 2, capsule 1) at 0.1 per step.
    EXPECT_NEAR(static_cast<double>(std::count(all.begin(), all.end(), "runner stay gate")), 29, 2);
}

TEST_F(Triggers, DeactivatingTheBodyDropsItsPairsSilentlyAndReactivatingEntersAgain) {
    // Puts the runner at about x 2.5, well inside the gate, so the reports after reactivation come
    // from a fresh pair and not from crossing the edge.
    Steps(25);
    ASSERT_EQ(j, (Journal{"gate enter runner", "runner enter gate"}));
    j.clear();
    runner->Object().Deactivate();
    Steps(3);
    EXPECT_EQ(j, Journal{});
    runner->Object().Activate();
    Steps(1);
    EXPECT_EQ(j, (Journal{"gate enter runner", "runner enter gate"}));
}

TEST_F(Triggers, DisablingTheTriggerReportsNoExitAndReenablingEntersAgain) {
    Steps(25);
    j.clear();
    // Disabling forgets the pair without an exit, so code that counts enters against exits cannot
    // rely on a balance here.
    gate->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(j, Journal{});
    gate->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(j, (Journal{"gate enter runner", "runner enter gate"}));
}

TEST_F(Triggers, DisabledInsideAReportAndReenabledEntersOnTheNextStep) {
    struct Blink : engine::Component {
        engine::Collider* target = nullptr;
        int blinks = 0;
        void OnTriggerEnter(engine::Collider&) override {
            // Without this guard each new enter would toggle the gate again, and the runner's own
            // report would never get through.
            if (blinks++ > 0) return;
            target->SetEnabled(false);
            target->SetEnabled(true);
        }
    };
    auto& blink = gate->Object().Attach<Blink>();
    blink.target = gate;
    // Contact comes at about step 16, leaving room for the enter on the following step.
    Steps(18);
    EXPECT_EQ(j, (Journal{"gate enter runner", "gate enter runner", "runner enter gate"}))
        << "the runner's report of the first enter is dropped with the pair";
    EXPECT_EQ(blink.blinks, 2);
}

TEST_F(Triggers, SwitchingToSolidBlocksAndBackToTriggerLetsThroughFromTheNextStep) {
    gate->SetTrigger(false);
    Steps(40);
    // The gate's face at 2 less the capsule's radius of 0.5.
    EXPECT_NEAR(runner->Position().x, 1.5f, 0.02f) << "stopped at the gate's face";
    EXPECT_EQ(j, Journal{});
    gate->SetTrigger(true);
    EXPECT_TRUE(gate->IsTrigger());
    Steps(1);
    EXPECT_EQ(j, (Journal{"gate enter runner", "runner enter gate"}));
    Steps(5);
    EXPECT_GT(runner->Position().x, 1.9f);
}

TEST_F(Triggers, ReportsReachTheColliderObjectAndItsBodysObject) {
    auto& body = *runner;
    auto& feet = SceneObject::Create("feet", &body.GetTransform());
    feet.GetTransform().SetLocalPosition({0, -3, 0});  // below the gate's reach
    // With no body of its own, this box belongs to the runner's body above it. Its object and the
    // body's object therefore both hear of the contact, while the gate hears once, naming the
    // feet.
    auto& feetBox = feet.Attach<engine::BoxCollider>();
    feetBox.SetSize({1, 1, 1});
    feet.Attach<TriggerRecorder>(j, "feet", false);
    // The capsule now spans y 2.5 to 4.5, above the gate's top at 2, and the feet box spans 0 to
    // 1. The "runner enter gate" report can thus come only from the feet.
    body.GetTransform().SetPosition({0, 3.5f, 0});  // the capsule passes above, the feet through
    Steps(25);
    EXPECT_EQ(j, (Journal{"gate enter feet", "feet enter gate", "runner enter gate"}));
    ASSERT_EQ(body.Colliders().size(), 2u);
    EXPECT_EQ(feetBox.AttachedBody(), &body);
}

TEST_F(Triggers, AKinematicBoxMovedByGameCodeEntersAndLeavesAStillTrigger) {
    // Takes the runner out so that its own crossing adds nothing to the journal.
    runner->Object().Deactivate();
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1});
    box.Object().Attach<engine::RigidBody>().SetKinematic(true);
    box.Object().Attach<TriggerRecorder>(j, "box", false);
    Steps(1);
    // The box moves by its transform alone, a quarter unit a step, and overlaps the gate between x
    // 1.5 and 4.5. Steps of 0.25 are exact in binary, so the loop does reach 6.
    for (float x = 0; x <= 6; x += 0.25f) {
        box.GetTransform().SetPosition({x, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(j, (Journal{"gate enter box", "box enter gate", "gate exit box", "box exit gate"}));
}

TEST_F(Triggers, SwitchingTheBodyBetweenKinematicAndDynamicInsideReportsNothing) {
    Steps(25);
    j.clear();
    // At most 29 steps of 0.1 have run by the end, so the runner is still inside the gate and an
    // exit could come only from the switch itself.
    runner->SetKinematic(true);
    Steps(2);
    runner->SetKinematic(false);
    Steps(2);
    EXPECT_EQ(j, Journal{});
}

TEST_F(Triggers, HooksMayCreateDeactivateAndDestroyCollidersDuringReports) {
    struct Havoc : engine::Component {
        engine::RigidBody* runner = nullptr;
        void OnTriggerEnter(engine::Collider&) override {
            runner->Object().Deactivate();
            auto& spawned = SceneObject::Create("spawned");
            spawned.GetTransform().SetPosition({3, 0, 0});
            spawned.Attach<engine::BoxCollider>().SetTrigger(true);
            Object().Destroy();
        }
    };
    // Attached after the gate's recorder, which therefore writes its line before the hook
    // deactivates the runner, adds a new trigger and destroys the gate.
    gate->Object().Attach<Havoc>().runner = runner;
    Steps(20);
    EXPECT_EQ(j, (Journal{"gate enter runner"})) << "the runner went inactive before its report";
    runner->Object().Activate();
    // The spawned box starts at x 2.5, so the runner, halted near 1.6, has to reach 2; ten steps
    // cover a full unit.
    Steps(10);
    EXPECT_EQ(j.back(), "runner enter spawned");
}

}  // namespace

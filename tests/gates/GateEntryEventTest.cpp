/*
 * Drives box-shaped guests through a gate of two adjoining trigger volumes and checks which
 * crossing events come out, in what order, and what is still recorded about a guest afterwards.
 * MakeGate wires the four events to the journal j, MakeGuest puts a moving body on the x axis, and
 * Steps runs the physics that lets them meet. The turn counts are chosen for where they stop a
 * guest: at 0.1 units a step (5 units/s with steps of 0.02 s), 33 steps from 0 bring its centre to
 * 3.3, inside both volumes, and 40 bring it to 4.0, touching the inner one alone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gates/GateEntryEvent.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/Lifecycle.h"
#include "support/CaseNames.h"

using KivUtility::GateEntry::GateCheckTrigger;
using KivUtility::GateEntry::GateEntryEvent;
using engine::RigidBody;
using engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// Moves along x at a speed, which becomes another after a number of steps (never when < 0).
class Shuttle : public engine::Component {
public:
    Shuttle(float speed, int turnAfter, float after) : speed(speed), turnAfter(turnAfter), after(after) {}
    void OnPhysicsStep() override {
        // The count is compared before it goes up, so the first turnAfter steps run at the old
        // speed. The two are equal on one step alone, so a test may set speed by hand after that
        // step without it being overruled.
        if (steps++ == turnAfter) speed = after;
        Object().Find<RigidBody>()->SetVelocity({speed, 0, 0});
    }
    float speed;
    int turnAfter;
    float after;
    int steps = 0;
};

// Outer volume over x 3.0–3.5, inner over 3.5–4.0, sharing their border; made in that order,
// so each step reports the outer volume first.
class Gates : public testsupport::PhysicsTest {
protected:
    GateEntryEvent& MakeGate(bool useExitOnDisableOnStay = false) {
        engine::detail::ConstructionScope scope;
        auto& root = SceneObject::Create("gate");
        outer = &Volume("outer", 3.25f, root, useExitOnDisableOnStay);
        inner = &Volume("inner", 3.75f, root, useExitOnDisableOnStay);
        gate = &root.Attach<GateEntryEvent>();
        gate->outer = outer;
        gate->inner = inner;
        gate->OnComeIn.Add([this] { j.push_back("come in"); });
        gate->OnGoOut.Add([this] { j.push_back("go out"); });
        gate->OnPassThrough.Add([this] { j.push_back("pass through"); });
        gate->OnReturn.Add([this] { j.push_back("return"); });
        return *gate;
    }

    // x is the guest's centre: 0.6 wide at 3.3, it covers 3.0 to 3.6. With after left at 0, a
    // guest that reaches turnAfter stops there.
    RigidBody& MakeGuest(float x, float width, float speed, int turnAfter = -1, float after = 0) {
        auto& o = SceneObject::Create("guest");
        o.GetTransform().SetPosition({x, 0, 0});
        auto& body = o.Attach<RigidBody>();
        // A box that turned would cover a different stretch of x than its width, and the positions
        // worked out in the tests would no longer hold.
        body.SetRotationLocked(true);
        o.Attach<engine::BoxCollider>().SetSize({width, 1, 1});
        shuttle = &o.Attach<Shuttle>(speed, turnAfter, after);
        return body;
    }

    GateCheckTrigger& Volume(const std::string& name, float x, SceneObject& root, bool useExit) {
        auto& box = Trigger(name, {x, 0, 0}, {0.5f, 4, 1}, &root.GetTransform());
        auto& volume = box.Object().Attach<GateCheckTrigger>();
        volume.boxCollider = box;
        volume.useExitOnDisableOnStay = useExit;
        return volume;
    }

    GateEntryEvent* gate = nullptr;
    GateCheckTrigger* outer = nullptr;
    GateCheckTrigger* inner = nullptr;
    Shuttle* shuttle = nullptr;
};

struct Crossing {
    const char* label;
    float start;
    float width;
    float speed;
    int turnAfter;
    Journal expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the case.
void PrintTo(const Crossing& c, std::ostream* os) { *os << c.label; }

class Crossings : public Gates, public ::testing::WithParamInterface<Crossing> {};

TEST_P(Crossings, ReportEachCrossingOnceItHasLeftBothVolumes) {
    const Crossing& c = GetParam();
    MakeGate();
    MakeGuest(c.start, c.width, c.speed, c.turnAfter, -c.speed);
    // At 5 units/s this is 12 units of travel, so the walkers end near 12 or -5, well clear of
    // both volumes.
    Steps(120);
    EXPECT_EQ(j, c.expected);
    EXPECT_TRUE(gate->InProgress().empty());
    EXPECT_TRUE(outer->nowContactedList.empty());
    EXPECT_TRUE(inner->nowContactedList.empty());
}

// At 5 units/s a guest 0.6 wide stands in both volumes for a while; at 25 one 0.2 wide goes
// from the outer volume alone to the inner one alone in one step; at 50 one 0.6 wide meets
// both in one step and leaves both in the next.
INSTANTIATE_TEST_SUITE_P(
    Gate, Crossings,
    ::testing::Values(
        Crossing{"walks in", 0, 0.6f, 5, -1, {"come in", "pass through"}},
        Crossing{"walks out", 7, 0.6f, -5, -1, {"go out", "pass through"}},
        Crossing{"turns back to the outer side", 0, 0.6f, 5, 33, {"return"}},
        Crossing{"turns back to the inner side", 7, 0.6f, -5, 33, {"return"}},
        Crossing{"skips the border going in", 0.25f, 0.2f, 25, -1, {"come in", "pass through"}},
        Crossing{"skips the border going out", 7.25f, 0.2f, -25, -1, {"go out", "pass through"}},
        Crossing{"meets and leaves both at once going in", 0.5f, 0.6f, 50, -1, {"come in", "pass through"}},
        Crossing{"meets and leaves both at once going out", 6.5f, 0.6f, -50, -1, {"go out", "pass through"}}),
    testsupport::PrintedName{});

TEST_F(Gates, AGuestSentBackFromTheBorderReturnsAndCanCrossAgain) {
    MakeGate();
    RigidBody& guest = MakeGuest(0, 0.6f, 5, 33, 0);
    Steps(60);
    ASSERT_EQ(j, Journal{}) << "standing in both volumes decides nothing";
    ASSERT_EQ(gate->InProgress().size(), 1u);
    // Jumps from 3.3 back to 0, so both volumes lose the guest in the same step and the side has
    // to be told from where it now stands.
    guest.SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(j, Journal{"return"}) << "left both at once, for the outer side";
    // The turn at step 33 is already past, so this speed stays in force.
    shuttle->speed = 5;
    Steps(100);
    EXPECT_EQ(j, (Journal{"return", "come in", "pass through"}));
}

// Came in through the outer volume and stands in the inner one alone.
TEST_F(Gates, AGuestDeactivatedInsideLeavesOnTheSecondStepWithoutAStayOnlyWhenAsked) {
    for (const bool useExit : {true, false}) {
        SCOPED_TRACE(useExit ? "exit on disable" : "no exit on disable");
        MakeGate(useExit);
        // Stopping after 40 steps puts the guest at 4.0, covering 3.7 to 4.3: past the outer
        // volume's end at 3.5, still in the inner one.
        RigidBody& guest = MakeGuest(0, 0.6f, 5, 40, 0);
        Steps(60);
        ASSERT_EQ(j, Journal{});
        guest.Object().Deactivate();
        Steps(1);
        EXPECT_EQ(j, Journal{});
        Steps(1);
        // Deactivated inside, the guest counts as having left inwards, which completes the
        // crossing; without the flag it stays on record, as the sizes below show.
        EXPECT_EQ(j, useExit ? (Journal{"come in", "pass through"}) : Journal{});
        Steps(20);
        EXPECT_EQ(inner->nowContactedList.size(), useExit ? 0u : 1u);
        EXPECT_EQ(gate->InProgress().size(), useExit ? 0u : 1u);
        if (!useExit) {
            // Back in play it enters again and finishes the crossing it began.
            guest.Object().Activate();
            shuttle->speed = 5;
            Steps(30);
            EXPECT_EQ(j, (Journal{"come in", "pass through"}));
        }
        // The second pass builds its own gate and guest, and the journal must start empty for its
        // comparisons to hold.
        engine::Engine::Reset();
        j.clear();
    }
}

TEST_F(Gates, AGuestDestroyedInsideIsDroppedWithoutEvents) {
    MakeGate(true);
    // The guest stands in both volumes when it is destroyed. The exit-on-disable flag is on, and
    // even so no event may be raised for it.
    RigidBody& guest = MakeGuest(0, 0.6f, 5, 33, 0);
    Steps(60);
    guest.Object().Destroy();
    Steps(10);
    EXPECT_EQ(j, Journal{});
    EXPECT_TRUE(gate->InProgress().empty());
    EXPECT_TRUE(outer->nowContactedList.empty());
    EXPECT_TRUE(inner->nowContactedList.empty());
}

// A pooled gate sleeps between levels: what was inside when it went to sleep is forgotten.
TEST_F(Gates, AGateDeactivatedWithAGuestInsideStartsAfreshWhenBack) {
    struct Then {
        const char* label;
        float start;
        float speed;
        int turnAfter;
        Journal expected;
    };
    // In both cases a guest remembered as having come in from the outer side would spoil the
    // expected list: the first must give a lone return, the second a crossing outwards.
    for (const Then& then : {Then{"dips into the outer volume", 0, 5, 30, {"return"}},
                             Then{"walks out", 7, -5, -1, {"go out", "pass through"}}}) {
        SCOPED_TRACE(then.label);
        MakeGate();
        RigidBody& guest = MakeGuest(0, 0.6f, 5, 40, 0);
        Steps(60);
        gate->Object().Deactivate();
        Steps(2);
        guest.SetPosition({then.start, 0, 0});
        shuttle->speed = then.speed;
        shuttle->after = -then.speed;
        // turnAfter counts from the guest's first step, so the new turn is offset by the steps
        // already taken: after 62 steps, 30 more means 92. That is 3.0 units from 0, where the
        // leading edge at 3.3 is in the outer volume alone.
        shuttle->turnAfter = then.turnAfter < 0 ? -1 : shuttle->steps + then.turnAfter;
        gate->Object().Activate();
        Steps(100);
        EXPECT_EQ(j, then.expected);
        engine::Engine::Reset();
        j.clear();
    }
}

TEST_F(Gates, AGuestCrossingAgainReusesTheFinishedRecord) {
    MakeGate();
    // Turns at about 6.0, well beyond the inner volume, so the first crossing is finished before
    // the second begins from the other side.
    MakeGuest(0, 0.6f, 5, 60, -5);
    Steps(200);
    EXPECT_EQ(j, (Journal{"come in", "pass through", "go out", "pass through"}));
    EXPECT_TRUE(gate->InProgress().empty());
}

}  // namespace

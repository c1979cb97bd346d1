/*
 * Pins down when component hooks run relative to the calls that cause them: at once when an active
 * object gains a component or activity changes, on the next frame for first-frame hooks, and at
 * the end of the frame for destruction. HookRecorder components append entries such as "a.create"
 * to the fixture's journal, which is compared whole, so a missing, extra or misplaced hook fails
 * the test. Several tests clear the journal after their setup to look at a single phase. Engine
 * state is global, so each test ends by resetting it.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/HookRecorder.h"

using engine::Engine;
using engine::Ref;
using engine::SceneObject;
using testsupport::HookRecorder;
using testsupport::Journal;

namespace {

// The journal outlives the engine reset that ends each test, which still calls hooks.
class Lifecycle : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
    Journal j;
};

TEST_F(Lifecycle, AttachingToAnActiveObjectCreatesAndEnablesAtOnce) {
    auto& o = SceneObject::Create("a");
    o.Attach<HookRecorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.create", "a.enable"}));
    Engine::RunFrame();
    EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.first"}));
}

// Creation needs the object and its parent to be active; the two are switched in turn so that each
// one alone is seen to hold the hooks back.
TEST_F(Lifecycle, InactiveObjectWaitsUntilItFirstBecomesActiveInTheHierarchy) {
    auto& parent = SceneObject::Create("parent");
    parent.Deactivate();
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    child.Attach<HookRecorder>(j, "c");
    EXPECT_TRUE(j.empty());
    // From here the child's own flag is what blocks it, so activating the parent alone must create
    // nothing.
    child.Deactivate();
    parent.Activate();
    EXPECT_TRUE(j.empty()) << "the child itself is still inactive";
    child.Activate();
    EXPECT_EQ(j, (Journal{"c.create", "c.enable"}));
}

TEST_F(Lifecycle, ActivationHooksRunWithinTheCallForTheWholeSubtree) {
    auto& root = SceneObject::Create("root");
    root.Attach<HookRecorder>(j, "r");
    auto& child = SceneObject::Create("child", &root.GetTransform());
    auto& disabled = child.Attach<HookRecorder>(j, "d");
    child.Attach<HookRecorder>(j, "c");
    disabled.SetEnabled(false);
    // Drops the entries of the setup, among them those from disabling "d".
    j.clear();

    root.Deactivate();
    // "d" is missing because a component that is not enabled has nothing to disable; the parent's
    // hook comes before the child's.
    EXPECT_EQ(j, (Journal{"r.disable", "c.disable"}));
    // The object's own flag and its state in the tree are separate. The child keeps its own flag
    // while the root is off, which is why activating the root alone brings it back.
    EXPECT_FALSE(child.IsActiveInTree());
    EXPECT_TRUE(child.IsActive());
    j.clear();
    root.Activate();
    EXPECT_EQ(j, (Journal{"r.enable", "c.enable"}));
}

// Creation depends on the object being active, enabling on the component's own switch as well, so
// activating the object gives "c.create" alone.
TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledAndStartsWhenEnabled) {
    auto& o = SceneObject::Create("o");
    o.Deactivate();
    auto& c = o.Attach<HookRecorder>(j, "c");
    c.SetEnabled(false);
    o.Activate();
    EXPECT_EQ(j, (Journal{"c.create"}));
    Engine::RunFrame();
    EXPECT_EQ(j, (Journal{"c.create"})) << "no first frame while disabled";
    c.SetEnabled(true);
    Engine::RunFrame();
    // The first-frame hook was held back, not lost: it follows the late enable, and creation is
    // not repeated.
    EXPECT_EQ(j, (Journal{"c.create", "c.enable", "c.first"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameThenReferencesReadMissing) {
    auto& parent = SceneObject::Create("parent");
    parent.Attach<HookRecorder>(j, "p");
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    auto& childHooks = child.Attach<HookRecorder>(j, "c");
    Ref<SceneObject> parentRef(parent);
    Ref<HookRecorder> childRef(childHooks);
    // Lets the first-frame hooks run now, so the cleared journal will hold nothing but the
    // destruction.
    Engine::RunFrame();
    j.clear();

    parent.Destroy();
    // Until the frame ends the object is still there: the reference resolves and no hook has run.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(j.empty());
    Engine::RunFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    // Destroying the parent takes the child along. Both are disabled before either is destroyed,
    // parent first in each pass.
    EXPECT_EQ(j, (Journal{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    auto& o = SceneObject::Create("o");
    auto& a = o.Attach<HookRecorder>(j, "a");
    o.Attach<HookRecorder>(j, "b");
    Ref<HookRecorder> aRef(a);
    Engine::RunFrame();
    j.clear();
    a.Destroy();
    Engine::RunFrame();
    EXPECT_FALSE(aRef);
    EXPECT_EQ(o.Components().size(), 1u);
    EXPECT_EQ(j, (Journal{"a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, FrameHooksRunInCreationOrderAndPhysicsStepsFollowTheClock) {
    auto& o1 = SceneObject::Create("1");
    auto& second = SceneObject::Create("2");
    // The later object gets its component first, so "b" before "a" shows that components run in
    // their own creation order, not that of their objects.
    auto& b = second.Attach<HookRecorder>(j, "b");
    auto& a = o1.Attach<HookRecorder>(j, "a");
    a.recordFrames = b.recordFrames = true;
    j.clear();
    Engine::RunFrame(0.02);  // exactly one step
    // Each phase finishes for both components before the next begins, and the first-frame hooks
    // come ahead of the physics step.
    EXPECT_EQ(j, (Journal{"b.first", "a.first", "b.step", "a.step", "b.frame", "a.frame", "b.late", "a.late"}));
}

TEST_F(Lifecycle, StepsPerFrameFollowScaledTimeAndAreBounded) {
    struct Counter : engine::Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    auto& c = SceneObject::Create("c").Attach<Counter>();
    Engine::RunFrames(6);  // 0.1 s of 1/60 frames
    // Six frames make 0.1 s, and at 0.02 s a step that is 5 steps.
    EXPECT_EQ(c.steps, 5);
    engine::Time::SetScale(0);
    Engine::RunFrames(10);
    // At scale 0 no game time passes, so ten more frames add no step.
    EXPECT_EQ(c.steps, 5);
    engine::Time::SetScale(1);
    Engine::RunFrame(10.0);  // a stall: clamped, at most 8 steps, the rest dropped
    // The 5 steps so far plus the limit of 8 give 13.
    EXPECT_EQ(c.steps, 13);
    // A frame of no length would run further steps if the stall had left time owing.
    Engine::RunFrame(0.0);
    EXPECT_EQ(c.steps, 13);
}

TEST_F(Lifecycle, CreationHandlerInsideConstructionSeesTheWholeHierarchy) {
    struct LooksForSibling : engine::Component {
        bool sawSibling = false;
        // Runs while its own object is being set up, so the answer depends on whether hooks wait
        // for the builder to finish.
        void OnCreate() override { sawSibling = Object().Find<HookRecorder>() != nullptr; }
    };
    engine::SceneManager::Register("Built", [&](engine::Scene&) {
        auto& o = SceneObject::Create("o");
        // Attached before the recorder on purpose: were hooks run at once, OnCreate would find no
        // sibling yet.
        o.Attach<LooksForSibling>();
        o.Attach<HookRecorder>(j, "r");
    });
    engine::SceneManager::Load("Built", engine::LoadMode::Single);
    Engine::RunFrame();
    auto* looker = engine::SceneManager::FindFirst<LooksForSibling>();
    ASSERT_NE(looker, nullptr);
    EXPECT_TRUE(looker->sawSibling);
    EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.first"}));
}

TEST_F(Lifecycle, ReferenceToARecycledSlotStaysMissing) {
    auto& first = SceneObject::Create("first");
    Ref<SceneObject> stale(first);
    first.Destroy();
    // Destruction is deferred, so this frame has to pass before the slot can be free for the
    // second object.
    Engine::RunFrame();
    auto& second = SceneObject::Create("second");  // likely reuses the slot
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Ref<SceneObject>(second));
}

TEST_F(Lifecycle, ActivatingFromInsideAnEnableHookIsConsistent) {
    struct DeactivatesOnEnable : engine::Component {
        // Switches the object off again in the middle of the activation that called this hook.
        void OnEnable() override { Object().Deactivate(); }
    };
    auto& o = SceneObject::Create("o");
    o.Deactivate();
    o.Attach<DeactivatesOnEnable>();
    o.Attach<HookRecorder>(j, "r");
    o.Activate();
    EXPECT_FALSE(o.IsActiveInTree());
    // The recorder may or may not have been created by then, and both are accepted; an enable
    // entry is not, since its object was already off when its turn came.
    EXPECT_TRUE(j.empty() || j == (Journal{"r.create"})) << "no enable for a component that never ran";
}

}  // namespace

namespace {

TEST_F(Lifecycle, ObjectsMadeApartDuringAConstructionRunTheirHooksAtOnce) {
    engine::SceneManager::Register("Built", [this](engine::Scene&) {
        SceneObject::Create("inside").Attach<HookRecorder>(j, "inside");
        SceneObject::CreateApart("apart").Attach<HookRecorder>(j, "apart");
        // Splits the journal into hooks that ran during the builder and hooks that waited for it
        // to return.
        j.push_back("builder done");
    });
    engine::SceneManager::Load("Built", engine::LoadMode::Single);
    Engine::RunFrame();
    // "inside" was attached first but created last, and the first-frame hooks follow creation, so
    // "apart.first" leads.
    EXPECT_EQ(j, (Journal{"apart.create", "apart.enable", "builder done", "inside.create", "inside.enable",
                          "apart.first", "inside.first"}));
}

}  // namespace

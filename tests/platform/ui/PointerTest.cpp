/*
 * Feeds invented mouse and finger input into EventSystem and checks which control receives it and
 * in what order its events arrive. Triggers write lines such as "jump.down#3" to a shared journal,
 * and comparing whole journals pins the order as well as the number of events. NameAt asks what
 * lies under a point without sending anything. Pointer state lasts between calls within a test: a
 * mouse left hovering over a control produces no second enter, so expected journals depend on the
 * steps before them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "UiTestScene.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::kMousePointer;
using engine::ui::PointerEvent;
using engine::ui::PointerPhase;
using engine::ui::PointerReceiver;
using engine::ui::PointerTrigger;

namespace {

using Journal = std::vector<std::string>;

const char* PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Enter: return "enter";
        case PointerPhase::Exit: return "exit";
        case PointerPhase::Down: return "down";
        case PointerPhase::Up: return "up";
        case PointerPhase::Click: return "click";
        case PointerPhase::Drag: return "drag";
    }
    // Reached only by a value outside the listed phases. Leaving out a default case lets compilers
    // warn when a phase is added and not handled above.
    return "?";
}

// The journal outlives the engine reset that ends each test.
class Pointers : public uitest::UiScene {
protected:
    // The image makes the object catch pointers and the trigger receives the events; either alone
    // would not do. Five events are recorded and drags are not, so moving a held pointer within
    // its control adds no line to the journal.
    PointerTrigger& MakeTrigger(const std::string& name, engine::Component& parent, Vector2 min,
                                Vector2 size = {100, 100}) {
        auto& trigger = MakeImage(name, parent, min, size).Object().Attach<PointerTrigger>();
        // The name is captured by value because the parameter is gone by the time events arrive.
        auto note = [this, name](const PointerEvent& e) {
            journal.push_back(name + "." + PhaseName(e.phase) + "#" + std::to_string(e.pointer));
        };
        trigger.Entered().Add(note);
        trigger.Exited().Add(note);
        trigger.Pressed().Add(note);
        trigger.Released().Add(note);
        trigger.Clicked().Add(note);
        return trigger;
    }

    // "none" covers two situations: nothing under the point, or something that stops the pointer
    // but has no receiver able to answer. Tests tell them apart by placing a control behind, which
    // shows up if the pointer passes through.
    static std::string NameAt(Vector2 p) {
        PointerReceiver* r = EventSystem::ReceiverAt(p);
        return r ? r->Object().Name() : "none";
    }

    Journal journal;
};

TEST_F(Pointers, FrontmostTargetWinsBySortOrderThenHierarchy) {
    auto& high = MakeCanvas("high", 5);
    auto& low = MakeCanvas("low", 0);
    MakeTrigger("under", low, {0, 0}, {300, 300});
    auto& parent = MakeTrigger("parent", low, {400, 0}, {300, 300});
    // Positions are relative to the parent, so the child covers x from 400 to 500 on the screen
    // and the point (420, 20) falls inside it.
    MakeTrigger("child", parent, {0, 0}, {100, 100});
    MakeTrigger("laterSibling", low, {500, 0}, {100, 100});
    MakeTrigger("onTop", high, {0, 0}, {100, 100});
    // A label over a control does not catch the pointer; an image does, even with no receiver.
    MakeRect("label", low, {450, 200}, {50, 50}).Object().Attach<engine::ui::Text>();
    MakeImage("plate", high, {200, 200}, {50, 50});

    EXPECT_EQ(NameAt({50, 50}), "onTop") << "higher sort order, although created first";
    EXPECT_EQ(NameAt({150, 150}), "under");
    EXPECT_EQ(NameAt({420, 20}), "child");
    EXPECT_EQ(NameAt({520, 20}), "laterSibling") << "drawn after the parent's subtree";
    EXPECT_EQ(NameAt({460, 210}), "parent");
    EXPECT_EQ(NameAt({210, 210}), "none") << "a plain image blocks what is under it";
    // Areas include their near edge and exclude the far one. The element spans 0 to 300, so 299.9
    // hits it and 300 does not, which keeps adjoining elements from sharing a pixel.
    EXPECT_EQ(NameAt({299.9f, 10}), "under");
    EXPECT_EQ(NameAt({300, 10}), "none") << "the far edge belongs to the next pixel";

    // Drops the canvas below the other one's order of 0, so the same point now finds the element
    // that was covered.
    high.SetSortOrder(-1);
    EXPECT_EQ(NameAt({50, 50}), "under");
}

// One setting of the front element's group and canvas. The expected name tells the outcomes apart:
// "front" answers, "back" means the pointer went through, "none" means it was stopped without an
// answer.
struct GroupCase {
    const char* what;
    float alpha;
    bool interactable, blocks, canvasOn;
    const char* expected;
};

TEST_F(Pointers, CanvasGroupsAndNestedCanvasesDecideWhetherTheFrontCatchesThePointer) {
    const GroupCase cases[] = {
        {"plain", 1, true, true, true, "front"},
        {"transparent still blocks, as a fader does", 0, true, true, true, "front"},
        {"not interactable: stopped, unanswered", 1, false, true, true, "none"},
        {"not blocking: passes through", 1, true, false, true, "back"},
        {"canvas off: not there", 1, true, true, false, "back"},
    };
    auto& root = MakeCanvas("root");
    // Back and front cover the same square from 0 to 100, so the point (50, 50) tests both at
    // once.
    MakeTrigger("back", root, {0, 0});
    auto& panel = MakeRect("panel", root, {0, 0}, {200, 200});
    auto& outer = panel.Object().Attach<CanvasGroup>();
    auto& nested = panel.Object().Attach<engine::ui::Canvas>();
    auto& inner = MakeRect("inner", panel, {0, 0}, {200, 200});
    auto& group = inner.Object().Attach<CanvasGroup>();
    MakeTrigger("front", inner, {0, 0});
    // The cases share one set of objects, so each writes all four settings and nothing carries
    // over from the case before.
    for (const GroupCase& c : cases) {
        group.SetAlpha(c.alpha);
        group.SetInteractable(c.interactable);
        group.SetBlocksPointers(c.blocks);
        nested.SetEnabled(c.canvasOn);
        EXPECT_EQ(NameAt({50, 50}), c.expected) << c.what;
    }
    // The outer group's settings reach through the inner one.
    group.SetInteractable(true);
    group.SetBlocksPointers(true);
    // The last case left the nested canvas off; until it is on again the front is absent, and the
    // checks of the outer group would prove nothing.
    nested.SetEnabled(true);
    outer.SetBlocksPointers(false);
    EXPECT_EQ(NameAt({50, 50}), "back");
    outer.SetBlocksPointers(true);
    outer.SetInteractable(false);
    EXPECT_EQ(NameAt({50, 50}), "none");
    outer.SetInteractable(true);
    panel.Object().Deactivate();
    EXPECT_EQ(NameAt({50, 50}), "back");
}

TEST_F(Pointers, ClickIsAPressAndReleaseOverTheSameElement) {
    auto& canvas = MakeCanvas("canvas");
    MakeTrigger("a", canvas, {0, 0});
    MakeTrigger("b", canvas, {200, 0});

    EventSystem::PointerPressed(kMousePointer, {50, 50});
    EventSystem::PointerReleased(kMousePointer, {60, 60});
    // There is no exit at the end because the mouse keeps hovering where it was released. That is
    // why the next journal begins with a down and no enter.
    EXPECT_EQ(journal, (Journal{"a.enter#-1", "a.down#-1", "a.up#-1", "a.click#-1"}));
    journal.clear();

    // Released elsewhere: the pressed element still hears the release, nobody clicks.
    EventSystem::PointerPressed(kMousePointer, {50, 50});
    EventSystem::PointerReleased(kMousePointer, {250, 50});
    // The release first moves the pointer to its new place, giving the exit and enter, and only
    // then ends the press. The release goes to a, which was pressed, and not to b under the
    // pointer.
    EXPECT_EQ(journal, (Journal{"a.down#-1", "a.exit#-1", "b.enter#-1", "a.up#-1"}));
    journal.clear();

    // Dragged off and back: still a click.
    EventSystem::PointerPressed(kMousePointer, {250, 50});
    // The point is over empty space, so b is left and then entered again by the release. What
    // decides the click is where the press began and ended, not the path between.
    EventSystem::PointerMoved(kMousePointer, {600, 600});
    EventSystem::PointerReleased(kMousePointer, {250, 50});
    EXPECT_EQ(journal, (Journal{"b.down#-1", "b.exit#-1", "b.enter#-1", "b.up#-1", "b.click#-1"}));
}

TEST_F(Pointers, TwoFingersHoldTwoControlsIndependently) {
    auto& canvas = MakeCanvas("canvas");
    MakeTrigger("jump", canvas, {0, 0});
    MakeTrigger("slow", canvas, {1000, 0});

    EventSystem::PointerPressed(7, {1050, 50});
    EventSystem::PointerPressed(3, {50, 50});
    EventSystem::PointerReleased(3, {50, 50});
    EventSystem::PointerMoved(7, {1060, 40});
    // Finger 7 lets go outside its control, so the exit comes before the release and no click
    // follows. Finger 3 clicked and then got an exit, because a lifted finger, unlike the mouse,
    // no longer hovers anywhere.
    EventSystem::PointerReleased(7, {500, 500});
    EXPECT_EQ(journal, (Journal{"slow.enter#7", "slow.down#7", "jump.enter#3", "jump.down#3", "jump.up#3",
                                "jump.click#3", "jump.exit#3", "slow.exit#7", "slow.up#7"}));
    journal.clear();

    // A finger that ended is forgotten; its id may come back as a new touch.
    EventSystem::PointerReleased(3, {50, 50});
    EXPECT_TRUE(journal.empty());
    EventSystem::PointerPressed(3, {50, 50});
    // A lost touch ends the press with a release and an exit but no click, even though the finger
    // was still over the control.
    EventSystem::PointerLost(3);
    EXPECT_EQ(journal, (Journal{"jump.enter#3", "jump.down#3", "jump.up#3", "jump.exit#3"}));
}

TEST_F(Pointers, ButtonsClickOnlyWhenUsableAndShowTheirState) {
    auto& canvas = MakeCanvas("canvas");
    auto& button = MakeButton("ok", canvas, {0, 0});
    int clicks = 0;
    button.Clicked().Add([&] { ++clicks; });

    EventSystem::PointerMoved(kMousePointer, {50, 50});
    EXPECT_EQ(button.Look(), engine::ui::ButtonLook::Highlighted);
    EventSystem::PointerPressed(kMousePointer, {50, 50});
    EXPECT_EQ(button.Look(), engine::ui::ButtonLook::Pressed);
    EXPECT_TRUE(button.IsSelected()) << "a press moves the selection to the button";
    EventSystem::PointerReleased(kMousePointer, {50, 50});
    EXPECT_EQ(clicks, 1);

    EventSystem::PointerPressed(kMousePointer, {50, 50});
    // The lock comes between press and release: the look turns to Disabled at once, even though
    // the button is still held, and the release no longer counts as a click.
    button.SetInteractable(false);
    EXPECT_EQ(button.Look(), engine::ui::ButtonLook::Disabled);
    EventSystem::PointerReleased(kMousePointer, {50, 50});
    EXPECT_EQ(clicks, 1) << "made non-interactable mid-press";
}

// Once the group is locked the control no longer answers at that point, so the release first
// counts as leaving it. The held control still hears its release, or it would stay pressed with no
// finger on it, but it gets no click.
TEST_F(Pointers, AHeldControlIsLetGoEvenWhenLockedMidPress) {
    auto& canvas = MakeCanvas("canvas");
    auto& slow = MakeTrigger("slow", canvas, {0, 0});
    auto& group = slow.Object().Attach<CanvasGroup>();
    EventSystem::PointerPressed(1, {50, 50});
    group.SetInteractable(false);
    EventSystem::PointerReleased(1, {50, 50});
    EXPECT_EQ(journal, (Journal{"slow.enter#1", "slow.down#1", "slow.exit#1", "slow.up#1"}));
}

// Switched off, a control lets go of what it holds, once; switched on again under the same
// finger, it waits for a new press.
TEST_F(Pointers, ASwitchedOffControlIsLetGoOfAtOnce) {
    auto& canvas = MakeCanvas("canvas");
    auto& slow = MakeTrigger("slow", canvas, {0, 0});
    EventSystem::PointerPressed(1, {50, 50});
    slow.SetEnabled(false);
    // Switching off alone produces the release and exit, with no pointer event or frame in
    // between. The release comes first here, the reverse of a control locked by its group.
    EXPECT_EQ(journal, (Journal{"slow.enter#1", "slow.down#1", "slow.up#1", "slow.exit#1"}));
    journal.clear();
    slow.SetEnabled(true);
    EventSystem::PointerMoved(1, {55, 55});
    EventSystem::PointerReleased(1, {55, 55});
    EXPECT_EQ(journal, (Journal{"slow.enter#1", "slow.exit#1"})) << "no release nor click for the old press";
}

// A layer that shows itself when a touch is seen takes the touch that went through it.
TEST_F(Pointers, UncaughtTouchesArePressedAgainWhereTheyAre) {
    auto& canvas = MakeCanvas("canvas");
    auto& jump = MakeTrigger("jump", canvas, {0, 0});
    auto& group = jump.Object().Attach<CanvasGroup>();
    // The control is there but lets pointers through, so both presses below land on nothing and
    // are remembered as uncaught.
    group.SetBlocksPointers(false);
    EventSystem::PointerPressed(4, {50, 50});
    EventSystem::PointerPressed(kMousePointer, {60, 60});
    EXPECT_TRUE(journal.empty());
    group.SetBlocksPointers(true);
    EventSystem::PressUncaughtTouches();
    EventSystem::PressUncaughtTouches();  // already caught
    EXPECT_EQ(journal, (Journal{"jump.enter#4", "jump.down#4"})) << "fingers only: the mouse is no touch";
    EventSystem::PointerReleased(4, {50, 50});
    EXPECT_EQ(journal.back(), "jump.exit#4");
    // The finger pressed again counts as a full press, so lifting it gives an ordinary click, and
    // only one although the call was made twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "jump.click#4"), 1);
}

TEST_F(Pointers, DestroyedElementsMidPressAndOddInputAreHarmless) {
    auto& canvas = MakeCanvas("canvas");
    auto& doomed = MakeTrigger("doomed", canvas, {0, 0});
    EventSystem::PointerPressed(kMousePointer, {50, 50});
    doomed.Object().Destroy();
    Engine::RunFrame();
    EventSystem::PointerMoved(kMousePointer, {60, 60});
    EventSystem::PointerReleased(kMousePointer, {50, 50});
    // The release and exit are sent while the object is being destroyed. The mouse then moves and
    // lets go at the same place, and neither may reach the destroyed trigger or add a line.
    EXPECT_EQ(journal, (Journal{"doomed.enter#-1", "doomed.down#-1", "doomed.up#-1", "doomed.exit#-1"}))
        << "let go as it goes, then nothing";

    // A live trigger where the old one was, so that input wrongly taken as a hit would show in the
    // journal.
    MakeTrigger("t", canvas, {0, 0});
    journal.clear();
    // Points left of and below the screen, far beyond it, and not finite. None may count as inside
    // the trigger, and the NaN point is the delicate one because comparisons with NaN are false.
    for (const Vector2 p : {Vector2{-50, -50}, Vector2{1e9f, 3}, Vector2{NAN, NAN}, Vector2{INFINITY, 0}}) {
        EventSystem::PointerPressed(kMousePointer, p);
        EventSystem::PointerReleased(kMousePointer, p);
    }
    EventSystem::PointerReleased(99, {50, 50});  // never pressed
    EventSystem::PointerLost(42);
    EXPECT_TRUE(journal.empty());

    // More fingers than tracked: the extra ones are ignored, the tracked ones still end.
    for (int finger = 0; finger <= EventSystem::kMaxTouches; ++finger) EventSystem::PointerPressed(finger, {50, 50});
    // The limit is included in both loops, so one finger more than kMaxTouches is pressed and
    // released. All of them touch the same trigger, and each tracked finger still gets its own
    // down and click.
    for (int finger = 0; finger <= EventSystem::kMaxTouches; ++finger) EventSystem::PointerReleased(finger, {50, 50});
    int downs = 0;
    int clicks = 0;
    for (const auto& line : journal) {
        downs += line.find(".down") != std::string::npos;
        clicks += line.find(".click") != std::string::npos;
    }
    EXPECT_EQ(downs, EventSystem::kMaxTouches);
    EXPECT_EQ(clicks, EventSystem::kMaxTouches);
}

}  // namespace

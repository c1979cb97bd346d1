/*
 * Routes pointer and navigation input to receivers and keeps one button selected. Each pointer
 * call finds or claims a slot, updates what the pointer hovers through a front-to-back hit test,
 * then sends phases to the receivers involved. Navigation, submit and cancel act on the selection,
 * which is checked again only after the UiChanges count has moved. The slots and the selection
 * live in one State, where receivers and the selected button are held as Ref and looked up at each
 * use. Handlers can change this state while a phase is being sent, so fields are updated before
 * sending.
 */
#include "platform/ui/EventSystem.h"

#include <array>
#include <cstdint>

#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputReach.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace engine::ui {

namespace {

// `pressed` is the receiver that took the press and stays set when the pointer slides off it,
// while `hovered` follows the position. `down` can be true with `pressed` empty, when the press
// landed on nothing or its receiver was disabled.
struct Pointer {
    bool inUse = false;
    PointerId id = 0;
    Vector2 position;
    bool down = false;
    Ref<PointerReceiver> hovered;
    Ref<PointerReceiver> pressed;
};

// Stands for "not checked yet": it differs from any count reached in practice, so the next
// comparison forces a check.
constexpr std::uint64_t kNever = UINT64_MAX;

struct State {
    std::array<Pointer, EventSystem::kMaxTouches + 1> pointers{};  // the mouse's is the first
    Ref<Button> selected;
    // The UiChanges count when the selection was last checked, and when the panels were last
    // looked at for one that opened: nothing else can invalidate a selection or open a panel.
    std::uint64_t checkedAt = kNever;
    std::uint64_t panelsSeenAt = kNever;
};

State& S() {
    static State state;
    return state;
}

const bool kRegistered = ResetRegistry::Register("EventSystem", [] { S() = State{}; });
const int kRefreshSystem = Engine::AddSystem(FramePhase::LateFrame, [] { EventSystem::Refresh(); });

Pointer* Find(PointerId id) {
    for (Pointer& p : S().pointers) {
        if (p.inUse && p.id == id) return &p;
    }
    return nullptr;
}

// Returns null when the slots for this kind of pointer are taken; callers then ignore the event. A
// touch without a slot can still claim one on a later move or press, once another has ended.
Pointer* FindOrClaim(PointerId id) {
    if (Pointer* p = Find(id)) return p;
    auto& pointers = S().pointers;
    // The mouse keeps its own slot, so fingers never crowd it out, nor it them.
    const std::size_t first = id == kMousePointer ? 0 : 1;
    const std::size_t end = id == kMousePointer ? 1 : pointers.size();
    for (std::size_t i = first; i < end; ++i) {
        Pointer& p = pointers[i];
        if (!p.inUse) {
            p = Pointer{};
            p.inUse = true;
            p.id = id;
            return &p;
        }
    }
    return nullptr;
}

// Stricter than IsRunning: the receiver must also have an effect from UiTree, and that effect must
// be interactable.
bool AcceptsPointers(const PointerReceiver& receiver) {
    if (!receiver.IsRunning()) return false;
    const auto effect = UiTree::EffectOn(receiver.Object());
    return effect && effect->interactable;
}

// The first running receiver at or above the hit object, within its canvas.
PointerReceiver* ReceiverAbove(SceneObject& hit, const Canvas& root) {
    for (Transform* t = &hit.GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            auto* receiver = dynamic_cast<PointerReceiver*>(component.get());
            if (receiver && receiver->IsRunning()) return receiver;
        }
        // Tested after the root's own components, so a receiver on the canvas object itself is
        // still found.
        if (&t->Object() == &root.Object()) break;
    }
    return nullptr;
}

// The area alone is not enough: the object needs a running graphic marked as a pointer target, and
// a UiRect.
bool Hits(const UiVisit& visit, Vector2 position) {
    if (!visit.area.Contains(position)) return false;
    const UiGraphic* graphic = visit.object.Find<UiGraphic>();
    return graphic && graphic->IsRunning() && graphic->IsPointerTarget() && visit.object.Find<UiRect>();
}

// Enter, down and click need an interactable element; exit and release always reach a
// receiver that saw the matching enter or press, so a held control is always let go.
void Send(const Ref<PointerReceiver>& target, PointerPhase phase, const Pointer& pointer) {
    PointerReceiver* receiver = target.Get();
    if (!receiver) return;
    const bool ending = phase == PointerPhase::Exit || phase == PointerPhase::Up;
    if (ending ? !receiver->IsRunning() : !AcceptsPointers(*receiver)) return;
    receiver->OnPointer({phase, pointer.id, pointer.position});
}

void MoveTo(Pointer& pointer, Vector2 position) {
    pointer.position = position;
    const Ref<PointerReceiver> now = EventSystem::ReceiverAt(position);
    if (now == pointer.hovered) return;
    const Ref<PointerReceiver> before = pointer.hovered;
    // Stored before sending, so a handler that asks IsHovering during Exit or Enter already sees
    // the new state.
    pointer.hovered = now;
    Send(before, PointerPhase::Exit, pointer);
    Send(now, PointerPhase::Enter, pointer);
}

// Frees the slot before sending. The copies keep the targets, and with the fields cleared, a
// receiver that disables itself in Up gets no second one from LetGo. Up goes before Exit.
void End(Pointer& pointer) {
    const Ref<PointerReceiver> pressed = pointer.pressed;
    const Ref<PointerReceiver> hovered = pointer.hovered;
    pointer.pressed.Reset();
    pointer.hovered.Reset();
    pointer.inUse = false;
    Send(pressed, PointerPhase::Up, pointer);
    Send(hovered, PointerPhase::Exit, pointer);
}

// Usable, and not behind a panel that blocks input.
bool InReach(const Button& button) { return button.IsUsable() && InputReach::Reaches(button.Object()); }

// Looks for a replacement selection: first among open panels, from the end of the running list
// backwards, then among the visible canvases. Returns null if neither has a usable button in
// reach.
Button* Fallback() {
    if (Button::RunningCount() == 0) return nullptr;
    const auto& panels = PanelFocus::Running();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        Button* first = (*it)->First();
        if ((*it)->IsOpen() && first && InReach(*first)) return first;
    }
    // Else the first button, in hierarchy order, of the frontmost canvas that shows one.
    Button* first = nullptr;
    const Canvas* firstIn = nullptr;
    InputReach::Visit([&](const UiVisit& visit) {
        if (firstIn && &visit.root != firstIn) return false;
        Button* button = visit.object.Find<Button>();
        if (button && button->IsUsable()) {
            // Later matches in the same canvas replace earlier ones, so the last usable button
            // visited there wins. The test above ends the walk at the next canvas.
            first = button;
            firstIn = &visit.root;
        }
        return true;
    });
    return first;
}

// A selection just found in reach counts as checked; any other is checked at the next look.
void SetSelected(Button* button, bool inReach) {
    S().selected = button;
    S().checkedAt = inReach ? UiChanges::Count() : kNever;
}

void KeepSelectionUsable() {
    State& s = S();
    // Makes repeated calls cheap: with no change counted since the last check, the stored result
    // stands, even when it is null.
    if (s.checkedAt == UiChanges::Count()) return;
    Button* selected = s.selected.Get();
    if (!selected || !InReach(*selected)) s.selected = Fallback();
    s.checkedAt = UiChanges::Count();
}

}  // namespace

void EventSystem::PointerMoved(PointerId id, Vector2 position) {
    Pointer* pointer = FindOrClaim(id);
    if (!pointer) return;
    MoveTo(*pointer, position);
    // Drag goes to the receiver that took the press, even when the pointer has moved off it.
    if (pointer->down) Send(pointer->pressed, PointerPhase::Drag, *pointer);
}

void EventSystem::PointerPressed(PointerId id, Vector2 position) {
    Pointer* pointer = FindOrClaim(id);
    if (!pointer) return;
    MoveTo(*pointer, position);
    // A repeated press of a pointer already down only moves it, so the receiver gets one Down per
    // press.
    if (pointer->down) return;
    pointer->down = true;
    pointer->pressed = pointer->hovered;
    if (auto* button = dynamic_cast<Button*>(pointer->pressed.Get()); button && button->IsUsable()) {
        // Passing false leaves the selection unchecked, because IsUsable says nothing about a
        // panel blocking input. The next look checks its reach.
        SetSelected(button, false);
    }
    Send(pointer->pressed, PointerPhase::Down, *pointer);
}

// Uses Find, not FindOrClaim, so a release from an unknown pointer is ignored. The move comes
// first, so the click test below uses the release position.
void EventSystem::PointerReleased(PointerId id, Vector2 position) {
    Pointer* pointer = Find(id);
    if (!pointer) return;
    MoveTo(*pointer, position);
    if (pointer->down) {
        const Ref<PointerReceiver> pressed = pointer->pressed;
        pointer->pressed.Reset();
        pointer->down = false;
        Send(pressed, PointerPhase::Up, *pointer);
        // Click follows Up and needs the pointer still over the pressed receiver. The Ref is
        // tested again because the Up handler may have destroyed it; if it was disabled, LetGo has
        // cleared `hovered` and no click is sent.
        if (pressed && pressed == pointer->hovered) Send(pressed, PointerPhase::Click, *pointer);
    }
    // A touch ends with its release and frees its slot, while the mouse goes on hovering.
    if (id != kMousePointer) End(*pointer);
}

void EventSystem::PointerLost(PointerId id) {
    if (Pointer* pointer = Find(id)) End(*pointer);
}

void EventSystem::PressUncaughtTouches() {
    for (Pointer& p : S().pointers) {
        if (!p.inUse || !p.down || p.pressed || p.id == kMousePointer) continue;
        // Cleared so that PointerPressed does not return early; the touch is then hit-tested again
        // where it rests. This catches a finger that went down on nothing, or whose receiver was
        // disabled under it.
        p.down = false;
        PointerPressed(p.id, p.position);
    }
}

// Calls OnPointer directly, without the running check in Send, so a receiver being disabled still
// hears its Up and Exit. Each field is reset first, so a nested call cannot send the same phase
// twice. `down` stays set, which lets PressUncaughtTouches press a touch again.
void EventSystem::LetGo(PointerReceiver& receiver) {
    for (Pointer& p : S().pointers) {
        if (!p.inUse) continue;
        if (p.pressed == &receiver) {
            p.pressed.Reset();
            receiver.OnPointer({PointerPhase::Up, p.id, p.position});
        }
        if (p.hovered == &receiver) {
            p.hovered.Reset();
            receiver.OnPointer({PointerPhase::Exit, p.id, p.position});
        }
    }
}

void PointerReceiver::OnDisable() { EventSystem::LetGo(*this); }

// Returns whether a button is selected to act on, not whether the selection moved. With nothing
// selected beforehand, the first input only brings up the fallback button, and the next one steps
// from it.
bool EventSystem::Navigate(NavDirection direction) {
    const bool hadSelection = S().selected.Get() != nullptr;
    Button* current = Selected();
    if (!current) return false;
    if (!hadSelection) return true;
    if (Button* next = Navigation::Next(*current, direction)) SetSelected(next, true);
    return true;
}

bool EventSystem::Submit() {
    Button* current = Selected();
    if (!current) return false;
    current->Click();
    return true;
}

bool EventSystem::Cancel() {
    Button* current = Selected();
    if (!current) return false;
    current->Cancelled().Raise();
    return true;
}

// May change the selection before returning it, so callers should use the result rather than an
// earlier pointer.
Button* EventSystem::Selected() {
    KeepSelectionUsable();
    return S().selected.Get();
}

// Refuses a button out of reach and leaves the selection as it was. Null is accepted, but the
// check is then due again, so the next look may select a fallback.
bool EventSystem::Select(Button* button) {
    if (button && !InReach(*button)) return false;
    SetSelected(button, button != nullptr);
    return true;
}

PointerReceiver* EventSystem::ReceiverAt(Vector2 position) {
    PointerReceiver* receiver = nullptr;
    UiTree::Visit(UiOrder::FrontToBack, [&](const UiVisit& visit) {
        // Returning true passes on to what lies behind; the first blocking hit ends the walk. If
        // that hit is not interactable the result stays null, so a locked element shields whatever
        // is behind it.
        if (!visit.effect.blocksPointers || !Hits(visit, position)) return true;
        if (visit.effect.interactable) receiver = ReceiverAbove(visit.object, visit.root);
        return false;
    });
    return receiver;
}

bool EventSystem::IsHovering(const PointerReceiver& receiver) {
    for (const Pointer& p : S().pointers) {
        if (p.inUse && p.hovered == &receiver) return true;
    }
    return false;
}

bool EventSystem::IsPressing(const PointerReceiver& receiver) {
    for (const Pointer& p : S().pointers) {
        if (p.inUse && p.down && p.pressed == &receiver && p.hovered == &receiver) return true;
    }
    return false;
}

// Runs at the end of the frame. If several panels have just opened, the last in the running list
// with a reachable first button gets the selection. Panels come before KeepSelectionUsable, so a
// new panel's button is chosen even when the old selection is still usable.
void EventSystem::Refresh() {
    // A panel opens only through a change UiChanges counts.
    if (S().panelsSeenAt != UiChanges::Count()) {
        for (PanelFocus* panel : PanelFocus::Running()) {
            Button* first = panel->First();
            if (panel->JustOpened() && first && InReach(*first)) SetSelected(first, true);
        }
        S().panelsSeenAt = UiChanges::Count();
    }
    KeepSelectionUsable();
}

}  // namespace engine::ui

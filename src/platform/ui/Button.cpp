/*
 * Implements a button's state, its click and its look. Whatever can change whether a button is
 * usable here, the interactable flag or running state, is reported to UiChanges, which EventSystem
 * compares against before checking its selection again. Hover, press and selection are not stored
 * in the button but asked of EventSystem.
 */
#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiTree.h"

namespace engine::ui {

namespace {

// Kept by the enable and disable hooks alone, which always pair up (an engine reset destroys
// every object through them), so it needs no reset of its own.
int& Running() {
    static int running = 0;
    return running;
}

}  // namespace

void Button::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    UiChanges::Note();
}

int Button::RunningCount() { return Running(); }

void Button::OnEnable() {
    PointerReceiver::OnEnable();
    ++Running();
    UiChanges::Note();
}

// The base call comes first and makes every pointer let go of this button, so its Up and Exit
// arrive before the count drops.
void Button::OnDisable() {
    PointerReceiver::OnDisable();
    --Running();
    UiChanges::Note();
}

// An empty result from EffectOn counts as not usable.
bool Button::IsUsable() const {
    if (!interactable_ || !IsRunning()) return false;
    const auto effect = UiTree::EffectOn(Object());
    return effect && effect->interactable;
}

void Button::Click() {
    if (IsUsable()) clicked_.Raise();
}

bool Button::IsSelected() const { return EventSystem::Selected() == this; }

bool Button::IsHighlighted() const { return EventSystem::IsHovering(*this); }

bool Button::IsPressed() const { return EventSystem::IsPressing(*this); }

// The tests run in the order of ButtonLook, so a pressed button that is also selected shows as
// Pressed. IsSelected may make EventSystem replace a stale selection, so asking for the look is
// not a pure read.
ButtonLook Button::Look() const {
    if (!IsUsable()) return ButtonLook::Disabled;
    if (IsPressed()) return ButtonLook::Pressed;
    if (IsHighlighted()) return ButtonLook::Highlighted;
    if (IsSelected()) return ButtonLook::Selected;
    return ButtonLook::Normal;
}

Button* Button::Neighbour(NavDirection direction) const {
    return neighbours_[static_cast<std::size_t>(direction)].Get();
}

void Button::SetNeighbour(NavDirection direction, Button* neighbour) {
    neighbours_[static_cast<std::size_t>(direction)] = neighbour;
}

void Button::OnPointer(const PointerEvent& event) {
    if (event.phase == PointerPhase::Click) Click();
}

}  // namespace engine::ui

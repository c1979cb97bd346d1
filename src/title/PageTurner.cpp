/*
 * Lets direction keys and swipes turn pages and keeps the selection on a button of the page shown.
 * Both inputs must pass Turns() and then go through Turn, which moves the selection only if the
 * page really changed. Waking the panel focuses the page as well. The key listener lives only
 * while the component is enabled, whereas the swipe handlers are added once at creation.
 */
#include "title/PageTurner.h"

#include <cmath>

#include "platform/input/MenuInput.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

void PageTurner::OnCreate() {
    engine::Component::OnCreate();
    // After the panel's own wake handler, so the page it opens on is the one focused.
    if (auto* p = panel.Get()) p->onWakeCanvasUp.Add(this, &PageTurner::FocusPage);
    if (!swipeArea) return;
    swipeArea->Pressed().Add([self = engine::Ref<PageTurner>(this)](const engine::ui::PointerEvent& e) {
        if (!self) return;
        self->pressed_ = true;
        self->pressedAt_ = e.position;
    });
    swipeArea->Released().Add([self = engine::Ref<PageTurner>(this)](const engine::ui::PointerEvent& e) {
        if (self) self->Swiped(e.position);
    });
}

void PageTurner::Swiped(engine::Vector2 releasedAt) {
    if (!pressed_) return;
    // Cleared before any test, so each press is used up by one release, whether or not it turns a
    // page.
    pressed_ = false;
    const engine::Vector2 moved = releasedAt - pressedAt_;
    const float needed = engine::ui::Screen::Size().x * kSwipeShare;
    // On a screen 1000 wide a swipe needs 80 sideways; 100 sideways with 60 up or down is still
    // refused, since 100 is less than 120.
    if (std::fabs(moved.x) < needed || std::fabs(moved.x) < 2 * std::fabs(moved.y) || !Turns()) return;
    Turn(moved.x < 0 ? 1 : -1);  // a swipe to the left brings the next page
}

void PageTurner::OnEnable() {
    engine::Component::OnEnable();
    // The callback captures a bare `this`, so the ticket is kept for OnDisable to remove it.
    navigatedTicket_ = engine::MenuInput::OnNavigated().Add(
        [this](engine::ui::NavDirection direction, bool moved) { OnNavigated(direction, moved); });
}

void PageTurner::OnDisable() {
    engine::MenuInput::OnNavigated().Remove(navigatedTicket_);
    engine::Component::OnDisable();
}

bool PageTurner::Turns() const {
    const KivUI::SubCanvas* p = panel.Get();
    const bool awake = p && p->Canvas() && p->Canvas()->IsEnabled();
    return awake && pageFolder && !(dialog && dialog->IsOpen());
}

void PageTurner::OnNavigated(engine::ui::NavDirection direction, bool moved) {
    // A press that already moved the selection must not turn the page too.
    if (moved || !Turns()) return;
    if (direction == engine::ui::NavDirection::Right) Turn(1);
    if (direction == engine::ui::NavDirection::Left) Turn(-1);
}

// Uses pageFolder unchecked: callers must have passed Turns() first.
void PageTurner::Turn(int step) {
    const int before = pageFolder->currentPageIndex;
    step > 0 ? pageFolder->NextPage() : pageFolder->PreviousPage();
    // If the index stays the same, as when there is no further page, the selection is left where
    // it is.
    if (pageFolder->currentPageIndex != before) FocusPage();
}

void PageTurner::FocusPage() {
    engine::ui::Button* chosen = fallback.Get();
    if (const KivUI::SubCanvas* page = pageFolder ? pageFolder->CurrentPage() : nullptr) {
        // The loop runs on past the first match, so the last interactable button in child order
        // wins: with the first 3 of 5 open, the third is chosen. The fallback remains when none
        // is.
        for (const engine::Transform* child : page->GetTransform().Children()) {
            engine::ui::Button* button = child->Object().Find<engine::ui::Button>();
            if (button && button->IsInteractable()) chosen = button;
        }
    }
    if (auto* panelFocus = focus.Get()) panelFocus->SetFirst(chosen);
    engine::ui::EventSystem::Select(chosen);
}

/*
 * Lets the player move the two touch buttons by dragging or with the arrows. Pointer drags and
 * arrow moves both end in MoveTo, which settles the place, redraws, puts the layout in force and
 * raises onChanged. Hold decides whether the arrows move the selection or the button, and Open and
 * Close both put down whatever is held. Open also switches off canvases lying between the level
 * and this view; they are kept in hidden_ until OnDisable switches them on again.
 */
#include "settings/TouchEditView.h"

#include "platform/input/MenuInput.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"

namespace settings {
namespace {

using engine::Vector2;
using engine::ui::NavDirection;

// One unit in the direction pressed, with y growing upwards.
Vector2 Heading(NavDirection direction) {
    switch (direction) {
        case NavDirection::Up: return {0, 1};
        case NavDirection::Down: return {0, -1};
        case NavDirection::Left: return {-1, 0};
        case NavDirection::Right: return {1, 0};
    }
    return {};
}

const char* NameOf(TouchButton button) { return button == TouchButton::Jump ? "Jump" : "Slow"; }

}  // namespace

void TouchEditView::OnCreate() {
    engine::Component::OnCreate();
    const engine::Ref<TouchEditView> self(this);
    if (auto* s = surface.Get()) {
        s->Pressed().Add([self](const engine::ui::PointerEvent& e) {
            // While one pointer drags, presses by others are ignored, so a second finger cannot
            // take over held_ and grab_.
            if (!self || self->dragging_) return;
            // Jump is tried first and wins where the two overlap.
            for (TouchButton b : {TouchButton::Jump, TouchButton::Slow}) {
                engine::ui::Button* button = self->ButtonOf(b);
                const auto* rect = button ? button->Object().Find<engine::ui::UiRect>() : nullptr;
                if (!rect || !rect->ScreenArea().Contains(e.position)) continue;
                self->dragging_ = true;
                self->dragPointer_ = e.pointer;
                self->held_ = b;
                // Keeps the button from jumping to the pointer: with its centre at (200, 100) and
                // a press at (210, 95) the offset is (-10, 5), so a drag to (260, 95) asks for the
                // centre (250, 100).
                self->grab_ = rect->ScreenArea().Center() - e.position;
                engine::ui::EventSystem::Select(button);
                return;
            }
        });
        s->Dragged().Add([self](const engine::ui::PointerEvent& e) {
            if (self && self->dragging_ && e.pointer == self->dragPointer_) self->MoveTo(self->held_, e.position + self->grab_);
        });
        s->Released().Add([self](const engine::ui::PointerEvent& e) {
            // Lifting another finger does not end the drag.
            if (self && e.pointer == self->dragPointer_) self->dragging_ = false;
        });
    }
    for (TouchButton b : {TouchButton::Jump, TouchButton::Slow}) {
        if (auto* button = ButtonOf(b)) button->Clicked().Add([self, b] {
            if (self) self->Hold(b);
        });
    }
}

void TouchEditView::OnEnable() {
    engine::Component::OnEnable();
    navigatedTicket_ = engine::MenuInput::OnNavigated().Add([this](NavDirection direction, bool) {
        if (!holding_ || engine::ui::EventSystem::Selected() != ButtonOf(held_)) return;
        const auto* rect = ButtonOf(held_)->Object().Find<engine::ui::UiRect>();
        // The step is in canvas units and the centre in screen units, so it is scaled: at a scale
        // of 2 one press moves twice kStep on the screen.
        if (rect) MoveTo(held_, rect->ScreenArea().Center() + Heading(direction) * (kStep * Scale()));
    });
}

void TouchEditView::OnDisable() {
    engine::MenuInput::OnNavigated().Remove(navigatedTicket_);
    // Closed, or gone with the settings screen: what it hid shows again.
    for (const auto& canvas : hidden_) {
        if (auto* c = canvas.Get()) c->SetEnabled(true);
    }
    // Emptied so that a later disable does not switch on canvases that something else has turned
    // off since.
    hidden_.clear();
    engine::Component::OnDisable();
}

// Screen units per canvas unit, from the nearest canvas at or above this object, or 1 when there
// is none.
float TouchEditView::Scale() const {
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (const auto* canvas = t->Object().Find<engine::ui::Canvas>()) return canvas->Root().Scale();
    }
    return 1.0f;
}

engine::ui::Button* TouchEditView::ButtonOf(TouchButton button) const {
    return button == TouchButton::Jump ? jumpButton.Get() : slowButton.Get();
}

bool TouchEditView::IsOpen() const { return Object().IsActiveInTree(); }

void TouchEditView::Open(const TouchLayout& layout) {
    layout_ = layout;
    // Hold works as a toggle, so calling it with the held button puts that button down and frees
    // its neighbours.
    if (holding_) Hold(held_);
    dragging_ = false;
    int own = 0;
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (const auto* canvas = t->Object().Find<engine::ui::Canvas>()) own = canvas->Root().SortOrder();
    }
    hidden_.clear();
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::InDrawingOrder()) {
        // Canvases that are already off are passed over, so OnDisable does not switch on something
        // that was not showing before.
        if (canvas->IsRoot() && canvas->IsEnabled() && canvas->SortOrder() > kHideAbove && canvas->SortOrder() < own) {
            canvas->SetEnabled(false);
            hidden_.emplace_back(*canvas);
        }
    }
    Object().Activate();
    Show();
    engine::ui::EventSystem::Select(jumpButton.Get());
}

void TouchEditView::Close() {
    if (holding_) Hold(held_);
    dragging_ = false;
    // The canvases in hidden_ are left to OnDisable, which also covers the settings screen going
    // away with the view open.
    Object().Deactivate();
}

void TouchEditView::Reset() {
    TouchLayout defaults;
    defaults.size = layout_.size;  // the page's size row keeps its own value
    layout_ = defaults;
    Show();
    TouchLayout::Change(layout_);
    onChanged.Raise(layout_);
}

// Picks a button up for the arrows, or puts it down when it is the one held. With Jump held,
// choosing Slow first frees Jump's neighbours and then ties Slow to itself, so one button at most
// is held.
void TouchEditView::Hold(TouchButton button) {
    engine::ui::Button* held = ButtonOf(button);
    if (!held) return;
    // Worked out before holding_ and held_ are overwritten below.
    const bool putDown = holding_ && held_ == button;
    if (holding_) {
        // Moves go back to finding the nearest button.
        if (auto* previous = ButtonOf(held_)) {
            for (NavDirection d : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
                previous->SetNeighbour(d, nullptr);
            }
        }
    }
    holding_ = !putDown;
    held_ = button;
    if (holding_) {
        // Its own neighbour every way: the arrows stay on it and move it instead.
        for (NavDirection d : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
            held->SetNeighbour(d, held);
        }
    }
    if (auto* s = status.Get()) {
        s->SetContent(holding_ ? std::string("The arrows move ") + NameOf(button) + ", Submit puts it down"
                               : "Drag a button, or choose it and move it with the arrows");
    }
}

// Asks for a new centre in screen units. The wish is written to the layout first, then Placed
// works out where the buttons can go within the screen and its safe area, and Take stores that
// result. Show comes before the listeners are told, so they find the buttons already in place.
void TouchEditView::MoveTo(TouchButton button, Vector2 centre) {
    const Vector2 screen = engine::ui::Screen::Size();
    const float scale = Scale();
    layout_.Of(button) = TouchLayout::At(centre, screen, scale);
    // What is shown is what is kept: a place pushed aside is stored where it was pushed.
    layout_.Take(layout_.Placed(screen, scale, engine::ui::Screen::SafeAreaInsets(), button), screen, scale);
    Show();
    TouchLayout::Change(layout_);
    onChanged.Raise(layout_);
}

void TouchEditView::Show() {
    const float scale = Scale();
    const auto boxes = layout_.Placed(engine::ui::Screen::Size(), scale, engine::ui::Screen::SafeAreaInsets());
    for (TouchButton b : {TouchButton::Jump, TouchButton::Slow}) {
        engine::ui::Button* button = ButtonOf(b);
        auto* rect = button ? button->Object().Find<engine::ui::UiRect>() : nullptr;
        if (!rect) continue;
        const engine::ui::Bounds& box = b == TouchButton::Jump ? boxes.jump : boxes.slow;
        rect->SetAnchors({0, 0});
        rect->SetPivot({0.5f, 0.5f});
        // The boxes are in screen units and the rect in canvas units: a centre at 300 with a scale
        // of 2 becomes 150. The middle pivot set above makes the position mean the centre.
        rect->SetAnchoredPosition(box.Center() * (1 / scale));
        rect->SetSize(box.size * (1 / scale));
    }
}

}  // namespace settings

#pragma once

#include <array>

#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace engine::ui {

enum class NavDirection { Up, Down, Left, Right };

// What the renderer should show a button as; earlier entries win.
enum class ButtonLook { Disabled, Pressed, Highlighted, Selected, Normal };

// A control that acts on a click, a tap, or a submit while it is selected.
class Button : public PointerReceiver {
public:
    Event<>& Clicked() { return clicked_; }
    // Cancel pressed while this button is selected.
    Event<>& Cancelled() { return cancelled_; }

    [[nodiscard]] bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, running, shown, and not locked by a canvas group: what clicks and
    // navigation require.
    [[nodiscard]] bool IsUsable() const;

    // Raises the click when the button is usable.
    void Click();

    [[nodiscard]] bool IsSelected() const;
    // A pointer is over it.
    [[nodiscard]] bool IsHighlighted() const;
    // A pointer went down on it and is still over it.
    [[nodiscard]] bool IsPressed() const;
    [[nodiscard]] ButtonLook Look() const;

    // An explicit neighbour wins over the one found by position; empty means find by position.
    [[nodiscard]] Button* Neighbour(NavDirection direction) const;
    void SetNeighbour(NavDirection direction, Button* neighbour);

    void OnPointer(const PointerEvent& event) override;

    // Running buttons, shown or not: none means nothing can be selected, without a walk.
    [[nodiscard]] static int RunningCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<> clicked_;
    Event<> cancelled_;
    bool interactable_ = true;
    std::array<Ref<Button>, 4> neighbours_{};
};

}  // namespace engine::ui

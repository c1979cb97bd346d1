#pragma once

#include "platform/core/Event.h"
#include "platform/ui/PointerEvent.h"

namespace engine::ui {

// Reports raw pointer events of its element, for controls that act on press and release
// rather than on a click (the on-screen Jump and Slow buttons).
class PointerTrigger : public PointerReceiver {
public:
    Event<const PointerEvent&>& Entered() { return entered_; }
    Event<const PointerEvent&>& Exited() { return exited_; }
    Event<const PointerEvent&>& Pressed() { return pressed_; }
    Event<const PointerEvent&>& Released() { return released_; }
    Event<const PointerEvent&>& Clicked() { return clicked_; }
    // Moves of the pointer that pressed it, until its release.
    Event<const PointerEvent&>& Dragged() { return dragged_; }

    void OnPointer(const PointerEvent& event) override;

private:
    Event<const PointerEvent&> entered_;
    Event<const PointerEvent&> exited_;
    Event<const PointerEvent&> pressed_;
    Event<const PointerEvent&> released_;
    Event<const PointerEvent&> clicked_;
    Event<const PointerEvent&> dragged_;
};

}  // namespace engine::ui

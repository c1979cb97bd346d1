#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine::ui {

// Pointer ids: the mouse has its own; touch backends pass their finger ids, which never
// take the mouse's value.
using PointerId = long long;
inline constexpr PointerId kMousePointer = -1;

// Drag: a move while pressed, sent to the element that was pressed wherever the pointer is.
enum class PointerPhase { Enter, Exit, Down, Up, Click, Drag };

struct PointerEvent {
    PointerPhase phase;
    PointerId pointer;
    Vector2 position;  // screen pixels, lower-left origin
};

// A component that answers pointers: the nearest one at or above the graphic a pointer hits.
// The event system calls it only while it runs and its element is interactable; switched off,
// it is let go of the pointers it holds.
class PointerReceiver : public Component {
public:
    virtual void OnPointer(const PointerEvent& event) = 0;

protected:
    void OnDisable() override;
};

}  // namespace engine::ui

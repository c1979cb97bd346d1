#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"

namespace engine::ui {

// Turns device input into interface events. Input backends report pointers (mouse and every
// touch, by id, in screen pixels from the lower-left corner) and navigation (from keyboard and
// gamepad); the event system finds what each pointer is over, front to back, and keeps one
// selected button that menus move with navigation and the renderer marks.
class EventSystem {
public:
    // Touches tracked at once besides the mouse; further ones are ignored until one ends.
    static constexpr int kMaxTouches = 10;

    static void PointerMoved(PointerId pointer, Vector2 position);
    static void PointerPressed(PointerId pointer, Vector2 position);
    // A release over the element that was pressed is a click. A touch ends with its release.
    static void PointerReleased(PointerId pointer, Vector2 position);
    // The pointer is gone without a release over anything (mouse out of the window, touch
    // cancelled): whatever it pressed is released without a click.
    static void PointerLost(PointerId pointer);
    // Touches held down on nothing are pressed again where they are, so a layer that shows
    // itself on the first touch takes that touch.
    static void PressUncaughtTouches();
    // A receiver switched off lets go of the pointers on it while it still can: it gets their
    // release (never a click) and exit, as an action map switched off cancels what it holds.
    static void LetGo(PointerReceiver& receiver);

    // Each returns whether a selected button took it. The first move with nothing selected
    // only selects.
    static bool Navigate(NavDirection direction);
    static bool Submit();
    static bool Cancel();

    // The selected button, kept on a usable one in reach (not behind a panel that blocks
    // input, InputReach) whenever any is shown: a panel's first button when it opens; when the
    // selection is lost, the first button of the open panel enabled last, else the first
    // button of the frontmost canvas that has one. So moves and Submit stay inside the topmost
    // blocking panel.
    static Button* Selected();
    // Refuses a button that is not usable or not in reach; null clears until the next fallback.
    static bool Select(Button* button);

    // The receiver a pointer at `position` would reach, or null when nothing answers there.
    static PointerReceiver* ReceiverAt(Vector2 position);
    static bool IsHovering(const PointerReceiver& receiver);
    static bool IsPressing(const PointerReceiver& receiver);

    // Once a frame, after the components' late hooks (registered with the engine).
    static void Refresh();
};

}  // namespace engine::ui

#pragma once

#include <functional>

#include "platform/input/Controls.h"

namespace engine {

// While it waits, the next key or gamepad button pressed goes to it alone: no action hears
// that press, so a key being bound does not also click, move or close a menu.
class ControlCapture {
public:
    static void Begin(std::function<void(ControlRef)> onPressed);
    static void End();
    [[nodiscard]] static bool IsWaiting();
};

namespace detail {
struct ControlChange;
// Whether the capture took the change; called before any map hears it.
bool Captured(const ControlChange& change);
}  // namespace detail

}  // namespace engine

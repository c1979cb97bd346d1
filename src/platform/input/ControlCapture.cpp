/*
 * Holds at most one waiting callback and hands it the next fresh press of a key or gamepad button.
 * RouteToEnabledMaps asks Captured first, and a true result ends the routing there. An empty
 * function means that nothing waits.
 */
#include "platform/input/ControlCapture.h"

#include <utility>

#include "platform/core/ResetRegistry.h"
#include "platform/input/Action.h"

namespace engine {
namespace {

std::function<void(ControlRef)>& Waiting() {
    static std::function<void(ControlRef)> waiting;
    return waiting;
}

const bool kRegistered = ResetRegistry::Register("Control capture", [] { Waiting() = nullptr; });

}  // namespace

// A second Begin replaces the waiting callback without calling it.
void ControlCapture::Begin(std::function<void(ControlRef)> onPressed) { Waiting() = std::move(onPressed); }
void ControlCapture::End() { Waiting() = nullptr; }
bool ControlCapture::IsWaiting() { return static_cast<bool>(Waiting()); }

namespace detail {

bool Captured(const ControlChange& change) {
    // Only the step from not held to held counts, so letting go of the captured key still reaches
    // the maps.
    if (!Waiting() || !change.held || change.wasHeld || InfoOf(change.control).isPosition) return false;
    if (change.control.device != DeviceKind::Keyboard && change.control.device != DeviceKind::Gamepad) return false;
    // Ended before it is told, so it may wait again for the next one.
    auto onPressed = std::move(Waiting());
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    Waiting() = nullptr;
    onPressed(change.control);
    return true;
}

}  // namespace detail
}  // namespace engine

/*
 * Keeps one flag for the whole program, false until SetPresent changes it and put back to false by
 * the reset registry.
 */
#include "platform/input/TouchDevice.h"

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

bool& Present() {
    static bool present = false;
    [[maybe_unused]] static const bool kReset = ResetRegistry::Register("TouchDevice", [] { present = false; });
    return present;
}

}  // namespace

bool TouchDevice::IsPresent() { return Present(); }
void TouchDevice::SetPresent(bool present) { Present() = present; }

}  // namespace engine

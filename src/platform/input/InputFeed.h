#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Controls.h"

namespace engine {

// The device side of input. Backends (and tests) report devices and what their controls do;
// the reports queue up in order and become action notifications in the input phase at the
// start of the next frame. Controls are named as in control paths ("space", "buttonSouth",
// "dpad/up"); an unknown device or control is a logged warning and is dropped.
class InputFeed {
public:
    // Returns the id later reports name; ids are never reused.
    static int Connect(DeviceKind kind, std::string name = {});
    // Controls it still holds let go first.
    static void Disconnect(int device);
    [[nodiscard]] static bool IsConnected(int device);

    static void Press(int device, std::string_view control);
    static void Release(int device, std::string_view control);
    // Triggers and stick directions, 0 to 1; held from half way.
    static void SetValue(int device, std::string_view control, float value);
    static void MovePointer(int device, std::string_view control, Vector2 position);

    // As of the reports handed on so far.
    [[nodiscard]] static bool IsHeld(int device, std::string_view control);

    // Hands the queued reports to the enabled action maps; the frame's input phase calls it.
    static void DispatchQueued();

    static constexpr float kHeldFrom = 0.5f;
};

}  // namespace engine

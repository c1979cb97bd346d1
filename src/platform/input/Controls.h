#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class DeviceKind : std::uint8_t { Keyboard, Mouse, Gamepad, Joystick, Touchscreen };

// What a control is used for, whatever the device: paths such as "*/{Cancel}" name these.
enum ControlUsage : std::uint8_t { kNoUsage = 0, kCancelUsage = 1, kSubmitUsage = 2 };

// One control of a device kind. Buttons, keys, triggers and stick directions hold a value
// from 0 to 1; pointer positions hold a point instead.
struct ControlInfo {
    std::string_view name;
    bool isPosition = false;
    std::uint8_t usages = kNoUsage;
    Vector2 direction{};  // for menu navigation: up is (0, 1)
};

struct ControlRef {
    DeviceKind device = DeviceKind::Keyboard;
    std::uint16_t index = 0;
    bool operator==(const ControlRef&) const = default;
};

std::string_view DeviceKindName(DeviceKind kind);
std::span<const ControlInfo> ControlsOf(DeviceKind kind);
const ControlInfo& InfoOf(ControlRef control);
std::optional<ControlRef> FindControl(DeviceKind kind, std::string_view name);

// Every control a path names: "<Keyboard>/space", "<Gamepad>/dpad/up", "<Gamepad>/{Submit}",
// "*/{Cancel}". A path that names none is a logged warning and resolves to nothing.
std::vector<ControlRef> ResolveControlPath(std::string_view path);

}  // namespace engine

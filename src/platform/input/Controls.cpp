/*
 * Defines the controls of each device kind as constant tables and turns textual paths into
 * references to their entries. A ControlRef is a device kind plus a position in that kind's table,
 * so the tables give every reference its meaning. ResolveControlPath splits a path, picks the
 * device kinds, then collects controls by name or by usage. Failures go through Unresolved, which
 * logs the reason and returns an empty list.
 */
#include "platform/input/Controls.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr Vector2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

// Usages are bits, so one control could carry several at once; a control built without them
// matches no usage path.
constexpr ControlInfo Button(std::string_view name, std::uint8_t usages = kNoUsage) {
    return {name, false, usages, {}};
}
// The direction is what sets these apart from plain buttons: they too report a value from 0 to 1,
// one control for each way a stick or pad can be pushed.
constexpr ControlInfo Direction(std::string_view name, Vector2 direction) { return {name, false, kNoUsage, direction}; }
constexpr ControlInfo Position(std::string_view name) { return {name, true, kNoUsage, {}}; }

// "back" is a phone's back key, which backends report as a key.
constexpr std::array kKeyboard{
    Button("a"), Button("b"), Button("c"), Button("d"), Button("e"), Button("f"), Button("g"), Button("h"),
    Button("i"), Button("j"), Button("k"), Button("l"), Button("m"), Button("n"), Button("o"), Button("p"),
    Button("q"), Button("r"), Button("s"), Button("t"), Button("u"), Button("v"), Button("w"), Button("x"),
    Button("y"), Button("z"), Button("0"), Button("1"), Button("2"), Button("3"), Button("4"), Button("5"),
    Button("6"), Button("7"), Button("8"), Button("9"),
    Button("space"), Button("enter", kSubmitUsage), Button("escape", kCancelUsage), Button("back", kCancelUsage),
    Button("backspace"), Button("tab"),
    Direction("upArrow", kUp), Direction("downArrow", kDown), Direction("leftArrow", kLeft),
    Direction("rightArrow", kRight),
    Button("leftShift"), Button("rightShift"), Button("leftCtrl"), Button("rightCtrl"), Button("leftAlt"),
    Button("rightAlt"),
};

constexpr std::array kMouse{Button("leftButton"), Button("rightButton"), Button("middleButton"), Position("position")};

constexpr std::array kGamepad{
    Button("buttonSouth", kSubmitUsage), Button("buttonEast", kCancelUsage), Button("buttonWest"),
    Button("buttonNorth"), Button("start"), Button("select", kCancelUsage),
    Button("leftShoulder"), Button("rightShoulder"), Button("leftTrigger"), Button("rightTrigger"),
    Button("leftStickPress"), Button("rightStickPress"),
    Direction("dpad/up", kUp), Direction("dpad/down", kDown), Direction("dpad/left", kLeft),
    Direction("dpad/right", kRight),
    Direction("leftStick/up", kUp), Direction("leftStick/down", kDown), Direction("leftStick/left", kLeft),
    Direction("leftStick/right", kRight),
};

constexpr std::array kJoystick{
    Button("trigger"), Button("button2"), Button("button3"), Button("button4"),
    Direction("stick/up", kUp), Direction("stick/down", kDown), Direction("stick/left", kLeft),
    Direction("stick/right", kRight),
};

constexpr std::array kTouchscreen{Button("primaryTouch/press"), Position("primaryTouch/position")};

// The order here is the order in which a "*" path lists its matches. A new device kind has to be
// added here as well as to the two switches below, or paths cannot name it.
constexpr std::array kAllKinds{DeviceKind::Keyboard, DeviceKind::Mouse, DeviceKind::Gamepad, DeviceKind::Joystick,
                               DeviceKind::Touchscreen};

std::optional<DeviceKind> KindNamed(std::string_view name) {
    for (DeviceKind kind : kAllKinds) {
        // Compares against DeviceKindName, so the names in paths and in log messages are the same
        // ones, and case matters.
        if (DeviceKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> UsageNamed(std::string_view name) {
    if (name == "Cancel") return kCancelUsage;
    if (name == "Submit") return kSubmitUsage;
    return std::nullopt;
}

void AddUsage(std::vector<ControlRef>& found, DeviceKind kind, std::uint8_t usage) {
    const auto controls = ControlsOf(kind);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Tests a bit rather than equality. For the cancel usage, the keyboard adds "escape" and
        // "back", and the gamepad adds "buttonEast" and "select"; the other kinds add nothing.
        if (controls[i].usages & usage) found.push_back({kind, static_cast<std::uint16_t>(i)});
    }
}

std::vector<ControlRef> Unresolved(std::string_view path, std::string_view why) {
    Log::Warning("Input: control path \"" + std::string(path) + "\" " + std::string(why) + "; the binding is ignored");
    return {};
}

}  // namespace

std::string_view DeviceKindName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Keyboard: return "Keyboard";
        case DeviceKind::Mouse: return "Mouse";
        case DeviceKind::Gamepad: return "Gamepad";
        case DeviceKind::Joystick: return "Joystick";
        case DeviceKind::Touchscreen: return "Touchscreen";
    }
    return "Unknown";
}

std::span<const ControlInfo> ControlsOf(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Keyboard: return kKeyboard;
        case DeviceKind::Mouse: return kMouse;
        case DeviceKind::Gamepad: return kGamepad;
        case DeviceKind::Joystick: return kJoystick;
        case DeviceKind::Touchscreen: return kTouchscreen;
    }
    // A value outside the enum gives an empty span, so searches over it find nothing.
    return {};
}

// The index is not checked: it must come from a lookup in the same device kind. The reference
// points into a constant table and stays valid for the whole run.
const ControlInfo& InfoOf(ControlRef control) { return ControlsOf(control.device)[control.index]; }

std::optional<ControlRef> FindControl(DeviceKind kind, std::string_view name) {
    const auto controls = ControlsOf(kind);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The index found here also selects the control's slot in a connected device's values, so
        // it has meaning only together with its kind.
        if (controls[i].name == name) return ControlRef{kind, static_cast<std::uint16_t>(i)};
    }
    return std::nullopt;
}

std::vector<ControlRef> ResolveControlPath(std::string_view path) {
    // Splits at the first slash only, since control names may hold one themselves:
    // "<Gamepad>/dpad/up" gives "<Gamepad>" and "dpad/up".
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Unresolved(path, "has no control part");
    const std::string_view device = path.substr(0, slash);
    const std::string_view control = path.substr(slash + 1);

    std::vector<DeviceKind> kinds;
    if (device == "*") {
        kinds.assign(kAllKinds.begin(), kAllKinds.end());
    } else if (device.size() > 2 && device.front() == '<' && device.back() == '>') {
        // Strips the angle brackets. The size test above demands at least one character between
        // them, so "<>" is reported as a bad start and not as an unknown device.
        const auto kind = KindNamed(device.substr(1, device.size() - 2));
        if (!kind) return Unresolved(path, "names an unknown device");
        kinds.push_back(*kind);
    } else {
        return Unresolved(path, "does not start with <Device> or *");
    }

    std::vector<ControlRef> found;
    // Braces ask for a usage instead of a name. An empty pair "{}" fails the size test and is
    // looked up as a plain name, which no table has.
    if (control.size() > 2 && control.front() == '{' && control.back() == '}') {
        const auto usage = UsageNamed(control.substr(1, control.size() - 2));
        if (!usage) return Unresolved(path, "names an unknown usage");
        for (DeviceKind kind : kinds) AddUsage(found, kind, *usage);
    } else {
        for (DeviceKind kind : kinds) {
            // With "*", a kind that lacks the control is passed over quietly; only a path that
            // matches in no kind at all is reported below.
            if (auto ref = FindControl(kind, control)) found.push_back(*ref);
        }
    }
    if (found.empty()) return Unresolved(path, "names no control");
    return found;
}

}  // namespace engine

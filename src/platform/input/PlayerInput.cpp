#include "platform/input/PlayerInput.h"

#include <string>

namespace engine {
namespace {

constexpr const char* kKeyboardMouse = "Keyboard&Mouse";
constexpr const char* kGamepad = "Gamepad";
constexpr const char* kTouch = "Touch";
constexpr const char* kJoystick = "Joystick";
constexpr const char* kXR = "XR";

InputDefinition& WithSchemes(InputDefinition& d) {
    d.AddScheme(kKeyboardMouse, {DeviceKind::Keyboard, DeviceKind::Mouse});
    d.AddScheme(kGamepad, {DeviceKind::Gamepad});
    d.AddScheme(kTouch, {DeviceKind::Touchscreen});
    d.AddScheme(kJoystick, {DeviceKind::Joystick});
    d.AddScheme(kXR, {});
    return d;
}

PlayerInput::PlayerActions BuildPlayer(ActionMap& map) {
    Action& jump = map.Add("Jump")
                            .Bind("<Keyboard>/space", kKeyboardMouse)
                            .Bind("<Gamepad>/buttonEast", kGamepad)
                            .Bind("<Gamepad>/buttonSouth", kGamepad)
                            .Bind("<Joystick>/trigger", kJoystick);
    Action& restart = map.Add("Restart").Bind("<Keyboard>/r", kKeyboardMouse).Bind("<Gamepad>/start", kGamepad);
    Action& slow = map.Add("Slow")
                            .Bind("<Keyboard>/s", kKeyboardMouse)
                            .Bind("<Gamepad>/buttonWest", kGamepad)
                            .Bind("<Gamepad>/buttonNorth", kGamepad)
                            .Bind("<Gamepad>/leftTrigger", kGamepad);
    return {map, jump, restart, slow};
}

void BindDirections(Action& action, const char* prefix, const char* up, const char* down, const char* left,
                    const char* right, const char* scheme) {
    for (const char* control : {up, down, left, right}) action.Bind(std::string(prefix) + control, scheme);
}

PlayerInput::UIActions BuildUI(ActionMap& map) {
    Action& cancel = map.Add("Cancel").Bind("*/{Cancel}");
    Action& navigate = map.Add("Navigate");
    BindDirections(navigate, "<Keyboard>/", "upArrow", "downArrow", "leftArrow", "rightArrow", kKeyboardMouse);
    BindDirections(navigate, "<Gamepad>/", "dpad/up", "dpad/down", "dpad/left", "dpad/right", kGamepad);
    BindDirections(navigate, "<Gamepad>/", "leftStick/up", "leftStick/down", "leftStick/left", "leftStick/right",
                   kGamepad);
    BindDirections(navigate, "<Joystick>/", "stick/up", "stick/down", "stick/left", "stick/right", kJoystick);
    Action& submit = map.Add("Submit").Bind("*/{Submit}");
    Action& point = map.Add("Point", ActionKind::Position)
                             .Bind("<Mouse>/position", kKeyboardMouse)
                             .Bind("<Touchscreen>/primaryTouch/position", kTouch);
    Action& click = map.Add("Click")
                             .Bind("<Mouse>/leftButton", kKeyboardMouse)
                             .Bind("<Touchscreen>/primaryTouch/press", kTouch);
    return {map, cancel, navigate, submit, point, click};
}

}  // namespace

PlayerInput::PlayerInput()
    : Player(BuildPlayer(WithSchemes(definition_).AddMap("Player"))), UI(BuildUI(definition_.AddMap("UI"))) {}

}  // namespace engine

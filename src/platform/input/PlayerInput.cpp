/*
 * Builds the two action maps and the control schemes once, in the constructor, then fills in the
 * bindings from ActionBindings. Player and UI hold references to those maps and actions, so Rebind
 * changes the bindings of the same actions instead of making new ones. Each wrapper enters itself
 * in a list shared by all of them, which RebindLiveInputs walks when the bindings change.
 */
#include "platform/input/PlayerInput.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/ActionBindings.h"

namespace engine {
namespace {

constexpr const char* kKeyboardMouse = "Keyboard&Mouse";
constexpr const char* kGamepad = "Gamepad";
constexpr const char* kTouch = "Touch";
constexpr const char* kJoystick = "Joystick";
constexpr const char* kXR = "XR";

// The pointers are not owned: the constructor adds one and the destructor erases it. Copying is
// deleted, so a wrapper's address holds for its whole life.
std::vector<PlayerInput*>& LiveInputs() {
    static std::vector<PlayerInput*> live;
    return live;
}

// Hands the definition back so that the constructor can add the schemes and the first map in one
// initializer expression. Player is declared before UI, so the schemes are in place before either
// map.
InputDefinition& WithSchemes(InputDefinition& d) {
    d.AddScheme(kKeyboardMouse, {DeviceKind::Keyboard, DeviceKind::Mouse});
    d.AddScheme(kGamepad, {DeviceKind::Gamepad});
    d.AddScheme(kTouch, {DeviceKind::Touchscreen});
    d.AddScheme(kJoystick, {DeviceKind::Joystick});
    d.AddScheme(kXR, {});
    return d;
}

// The references are kept as long as the wrapper, so an action must stay where it is while later
// ones are added to the map.
PlayerInput::PlayerActions BuildPlayer(ActionMap& map) {
    Action& jump = map.Add("Jump");
    Action& restart = map.Add("Restart");
    Action& slow = map.Add("Slow");
    return {map, jump, restart, slow};
}

PlayerInput::UIActions BuildUI(ActionMap& map) {
    Action& cancel = map.Add("Cancel");
    Action& navigate = map.Add("Navigate");
    Action& submit = map.Add("Submit");
    // Point and Click get their bindings here and are not in Rebind's list, so a change of
    // bindings leaves them alone.
    Action& point = map.Add("Point", ActionKind::Position)
                             .Bind("<Mouse>/position", kKeyboardMouse)
                             .Bind("<Touchscreen>/primaryTouch/position", kTouch);
    Action& click = map.Add("Click")
                             .Bind("<Mouse>/leftButton", kKeyboardMouse)
                             .Bind("<Touchscreen>/primaryTouch/press", kTouch);
    return {map, cancel, navigate, submit, point, click};
}

// Puts a control in the form of the paths written out in this code: a keyboard control named
// "space" gives "<Keyboard>/space".
std::string PathOf(ControlRef control) {
    return "<" + std::string(DeviceKindName(control.device)) + ">/" + std::string(InfoOf(control).name);
}

// The slots of a bindable action: keys in the keyboard scheme, buttons in the gamepad's, or both
// in every scheme for the menu's submit and back (a gamepad's back still works while the keyboard
// scheme is in use).
void BindSlots(Action& action, const ActionBindings& bindings, BindableAction which, bool everyScheme) {
    for (auto column : {ActionBindings::Column::Key, ActionBindings::Column::Button}) {
        const char* scheme = everyScheme ? "" : column == ActionBindings::Column::Key ? kKeyboardMouse : kGamepad;
        for (int slot = 0; slot < ActionBindings::kSlots; ++slot) {
            // An empty slot adds no binding.
            if (auto control = bindings.Get(which, column, slot)) action.Bind(PathOf(*control), scheme);
        }
    }
}

}  // namespace

PlayerInput::PlayerInput()
    : Player(BuildPlayer(WithSchemes(definition_).AddMap("Player"))), UI(BuildUI(definition_.AddMap("UI"))) {
    Rebind();
    LiveInputs().push_back(this);
}

PlayerInput::~PlayerInput() { std::erase(LiveInputs(), this); }

void PlayerInput::Rebind() {
    const ActionBindings& b = ActionBindings::Current();
    // The held press is cancelled while its binding still exists. Without the Unbind, every Rebind
    // would add to the bindings of the one before.
    for (Action* action : {&Player.Jump, &Player.Restart, &Player.Slow, &UI.Cancel, &UI.Navigate, &UI.Submit}) {
        action->CancelHeld();
        action->Unbind();
    }
    BindSlots(Player.Jump, b, BindableAction::Jump, false);
    // A fixed binding on top of the slots, put back on each Rebind whatever the player has chosen.
    Player.Jump.Bind("<Joystick>/trigger", kJoystick);
    BindSlots(Player.Restart, b, BindableAction::Restart, false);
    BindSlots(Player.Slow, b, BindableAction::Slow, false);
    Player.Slow.Bind("<Gamepad>/leftTrigger", kGamepad);
    BindSlots(UI.Cancel, b, BindableAction::Back, true);
    UI.Cancel.Bind("<Keyboard>/back");
    for (BindableAction direction : {BindableAction::Up, BindableAction::Down, BindableAction::Left,
                                     BindableAction::Right}) {
        // All four directions feed one action, so a listener has to look at the control to learn
        // which way was meant.
        BindSlots(UI.Navigate, b, direction, false);
    }
    for (const char* control : {"up", "down", "left", "right"}) {
        UI.Navigate.Bind(std::string("<Gamepad>/leftStick/") + control, kGamepad);
        UI.Navigate.Bind(std::string("<Joystick>/stick/") + control, kJoystick);
    }
    BindSlots(UI.Submit, b, BindableAction::Submit, true);
}

namespace detail {

void RebindLiveInputs() {
    for (PlayerInput* input : LiveInputs()) input->Rebind();
}

}  // namespace detail
}  // namespace engine

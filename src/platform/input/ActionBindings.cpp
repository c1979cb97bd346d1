/*
 * Holds which keys and gamepad buttons trigger each bindable action, and the rules for changing
 * them. Current returns one shared set, and Change replaces it and has the live inputs bind again.
 * Editing works on any copy: Assign keeps a control from appearing twice in a group by swapping,
 * while Set writes unchecked and leaves the judgement to Fault. The description table supplies the
 * ids, labels and groups that these steps go by.
 */
#include "platform/input/ActionBindings.h"

#include <cctype>

#include "platform/core/ResetRegistry.h"
#include "platform/input/PlayerInput.h"

namespace engine {
namespace {

using A = BindableAction;

// Rows must stand in the order of BindableAction, because Describe uses the enum value as the
// index. The last column is the group: true for play, false for menus.
constexpr std::array<ActionBindings::Description, ActionBindings::kActions> kAll{{
    {A::Jump, "jump", "Jump", true},
    {A::Slow, "slow", "Slow", true},
    {A::Restart, "restart", "Restart", true},
    {A::Back, "back", "Pause / Back", false},
    {A::Submit, "submit", "Submit", false},
    {A::Up, "up", "Up", false},
    {A::Down, "down", "Down", false},
    {A::Left, "left", "Left", false},
    {A::Right, "right", "Right", false},
}};

// Only for names that FindControl knows: the result is dereferenced without a test for empty.
ControlRef Key(std::string_view name) { return *FindControl(DeviceKind::Keyboard, name); }
ControlRef Pad(std::string_view name) { return *FindControl(DeviceKind::Gamepad, name); }

// Built on first use, so the defaults do not depend on the order in which static objects are
// initialised.
ActionBindings& Live() {
    static ActionBindings live = ActionBindings::Defaults();
    return live;
}

// Replaces the shared set directly, without the rebinding that Change does.
const bool kRegistered = ResetRegistry::Register("Action bindings", [] { Live() = ActionBindings::Defaults(); });

struct ShownName {
    std::string_view control;
    std::string_view shown;
};
// Only names that need other wording are listed; DisplayName capitalises the rest, so "s" shows as
// "S".
constexpr ShownName kShownNames[] = {
    {"space", "Space"}, {"enter", "Enter"}, {"escape", "Escape"}, {"backspace", "Backspace"}, {"tab", "Tab"},
    {"upArrow", "Up arrow"}, {"downArrow", "Down arrow"}, {"leftArrow", "Left arrow"}, {"rightArrow", "Right arrow"},
    {"leftShift", "Left Shift"}, {"rightShift", "Right Shift"}, {"leftCtrl", "Left Ctrl"}, {"rightCtrl", "Right Ctrl"},
    {"leftAlt", "Left Alt"}, {"rightAlt", "Right Alt"},
    {"buttonSouth", "South"}, {"buttonEast", "East"}, {"buttonWest", "West"}, {"buttonNorth", "North"},
    {"start", "Start"}, {"select", "Select"}, {"leftShoulder", "L shoulder"}, {"rightShoulder", "R shoulder"},
    {"rightTrigger", "R trigger"}, {"leftStickPress", "L stick"}, {"rightStickPress", "R stick"},
    {"dpad/up", "D-pad up"}, {"dpad/down", "D-pad down"}, {"dpad/left", "D-pad left"}, {"dpad/right", "D-pad right"},
};

}  // namespace

const std::array<ActionBindings::Description, ActionBindings::kActions>& ActionBindings::All() { return kAll; }

const ActionBindings::Description& ActionBindings::Describe(BindableAction action) {
    return kAll[static_cast<std::size_t>(action)];
}

// Matches the stored id exactly, including case, and not the label.
std::optional<BindableAction> ActionBindings::Named(std::string_view id) {
    for (const Description& d : kAll) {
        if (d.id == id) return d.action;
    }
    return std::nullopt;
}

ActionBindings ActionBindings::Defaults() {
    ActionBindings b;
    // An empty argument leaves that slot unbound. S serves both Slow and Down, and South both Jump
    // and Submit, which is allowed because each pair spans the two groups.
    auto set = [&b](A a, std::optional<ControlRef> k0, std::optional<ControlRef> k1, std::optional<ControlRef> p0,
                    std::optional<ControlRef> p1) { b.bound_[static_cast<std::size_t>(a)] = {{k0, k1}, {p0, p1}}; };
    set(A::Jump, Key("space"), {}, Pad("buttonSouth"), Pad("buttonEast"));
    set(A::Slow, Key("s"), {}, Pad("buttonWest"), Pad("buttonNorth"));
    set(A::Restart, Key("r"), {}, Pad("start"), {});
    set(A::Back, Key("escape"), {}, Pad("buttonEast"), Pad("select"));
    set(A::Submit, Key("enter"), {}, Pad("buttonSouth"), {});
    set(A::Up, Key("upArrow"), Key("w"), Pad("dpad/up"), {});
    set(A::Down, Key("downArrow"), Key("s"), Pad("dpad/down"), {});
    set(A::Left, Key("leftArrow"), Key("a"), Pad("dpad/left"), {});
    set(A::Right, Key("rightArrow"), Key("d"), Pad("dpad/right"), {});
    return b;
}

const ActionBindings& ActionBindings::Current() { return Live(); }

void ActionBindings::Change(const ActionBindings& bindings) {
    // Setting what is already in use costs no rebinding.
    if (Live() == bindings) return;
    // Stored before the rebinding, so anything that reads Current() during it gets the new set.
    Live() = bindings;
    detail::RebindLiveInputs();
}

const ActionBindings::Slots& ActionBindings::SlotsOf(BindableAction action, Column column) const {
    const Bound& b = bound_[static_cast<std::size_t>(action)];
    return column == Column::Key ? b.keys : b.buttons;
}

ActionBindings::Slots& ActionBindings::SlotsOf(BindableAction action, Column column) {
    Bound& b = bound_[static_cast<std::size_t>(action)];
    return column == Column::Key ? b.keys : b.buttons;
}

// A slot out of range looks the same as an empty one.
std::optional<ControlRef> ActionBindings::Get(BindableAction action, Column column, int slot) const {
    if (slot < 0 || slot >= kSlots) return std::nullopt;
    return SlotsOf(action, column)[static_cast<std::size_t>(slot)];
}

void ActionBindings::Set(BindableAction action, Column column, int slot, std::optional<ControlRef> control) {
    if (slot < 0 || slot >= kSlots) return;
    SlotsOf(action, column)[static_cast<std::size_t>(slot)] = control;
}

ActionBindings::Outcome ActionBindings::Assign(BindableAction action, Column column, int slot, ControlRef control) {
    // Every refusal is decided before the first write, so a refused call leaves the bindings as
    // they were.
    if (slot < 0 || slot >= kSlots || control.device != DeviceOf(column) || !IsBindable(control) ||
        IsLocked(action, column, slot) || control == Key("escape")) {
        return {std::nullopt, true};
    }
    auto& target = SlotsOf(action, column)[static_cast<std::size_t>(slot)];
    const bool play = Describe(action).play;
    for (const Description& d : kAll) {
        if (d.play != play) continue;
        auto& slots = SlotsOf(d.action, column);
        for (auto& held : slots) {
            // The target itself is skipped, so assigning the control it already holds is no swap
            // and reports none.
            if (&held == &target || held != control) continue;
            // The other slot must take the target's old content before that is overwritten. From
            // the defaults, putting S in Jump's first key slot gives Space to Slow and returns
            // Slow; Down keeps its S, being a menu action. If the target was empty, the other slot
            // ends up empty: S in Jump's second key slot leaves Slow without a key.
            held = target;
            target = control;
            return {d.action, false};
        }
    }
    target = control;
    return {};
}

// Looks in both columns and ignores groups, so S is held by Slow and by Down in the defaults.
bool ActionBindings::Holds(BindableAction action, ControlRef control) const {
    for (Column column : {Column::Key, Column::Button}) {
        for (const auto& held : SlotsOf(action, column)) {
            if (held == control) return true;
        }
    }
    return false;
}

// Goes by slot order: an empty first slot falls through to the second, and two empty slots give
// nullopt.
std::optional<ControlRef> ActionBindings::FirstKey(BindableAction action) const {
    for (const auto& held : SlotsOf(action, Column::Key)) {
        if (held) return held;
    }
    return std::nullopt;
}

// Stops at the first problem found, going through the actions in table order, so mending one may
// bring up another.
std::string ActionBindings::Fault() const {
    if (Get(A::Back, Column::Key, 0) != Key("escape")) return "Escape is not on pause";
    for (const Description& d : kAll) {
        for (Column column : {Column::Key, Column::Button}) {
            for (int slot = 0; slot < kSlots; ++slot) {
                const auto control = Get(d.action, column, slot);
                // Empty slots are left out here, otherwise two of them would count as the same
                // control bound twice.
                if (!control) continue;
                // The locked slot is excused from IsBindable because it holds Escape, which is
                // refused everywhere else.
                if (control->device != DeviceOf(column) || (!IsBindable(*control) && !IsLocked(d.action, column, slot))) {
                    return std::string(InfoOf(*control).name) + " cannot be bound to " + std::string(d.id);
                }
                for (const Description& other : kAll) {
                    if (other.play != d.play) continue;
                    for (int s = 0; s < kSlots; ++s) {
                        // Passes over the slot being checked but not the action's other slot, so
                        // one key in both slots of an action is also a fault. Comparing within one
                        // column is enough, since a control in the wrong column is already
                        // reported above.
                        if ((other.action != d.action || s != slot) && Get(other.action, column, s) == control) {
                            return std::string(InfoOf(*control).name) + " is bound twice";
                        }
                    }
                }
            }
        }
    }
    return {};
}

bool ActionBindings::IsBindable(ControlRef control) {
    const std::string_view name = InfoOf(control).name;
    if (control.device == DeviceKind::Keyboard) return name != "back" && name != "escape";
    // The slash keeps the prefix to the stick's directions, so "leftStickPress" can still be
    // bound.
    if (control.device == DeviceKind::Gamepad) return !name.starts_with("leftStick/") && name != "leftTrigger";
    return false;
}

// This slot keeps its Escape: Assign refuses to write to it, and as it also refuses Escape as the
// new control, no swap can take it away.
bool ActionBindings::IsLocked(BindableAction action, Column column, int slot) {
    return action == A::Back && column == Column::Key && slot == 0;
}

std::string ActionBindings::DisplayName(ControlRef control) {
    const std::string_view name = InfoOf(control).name;
    for (const ShownName& n : kShownNames) {
        if (n.control == name) return std::string(n.shown);
    }
    std::string shown(name);
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return shown;
}

}  // namespace engine

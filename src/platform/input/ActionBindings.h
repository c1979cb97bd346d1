#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Controls.h"

namespace engine {

// The actions a player may bind again, in the order the controls page lists them. Play
// actions and menu actions are two groups: a key may do one of each (S slows in play and moves
// down in menus) but not two of the same group.
enum class BindableAction : std::uint8_t { Jump, Slow, Restart, Back, Submit, Up, Down, Left, Right };

// The keys and gamepad buttons each bindable action answers to, two slots of each. What is
// not listed here stays bound as it always was: the phone's back key, the left stick, the
// left trigger (slow) and the joystick. Escape always stays in the first key slot of Back.
class ActionBindings {
public:
    static constexpr std::size_t kActions = 9;
    static constexpr int kSlots = 2;
    enum class Column : std::uint8_t { Key, Button };

    struct Description {
        BindableAction action;
        std::string_view id;     // stored and scripted name: "jump", "back", "up"
        std::string_view label;  // as the controls page shows it
        bool play;               // its group
    };
    static const std::array<Description, kActions>& All();
    static const Description& Describe(BindableAction action);
    static std::optional<BindableAction> Named(std::string_view id);

    static ActionBindings Defaults();
    // The bindings every input wrapper uses, live ones and those made later.
    static const ActionBindings& Current();
    static void Change(const ActionBindings& bindings);

    [[nodiscard]] std::optional<ControlRef> Get(BindableAction action, Column column, int slot) const;
    // Sets a slot as it is told, checking nothing: Fault() says whether the result is usable.
    void Set(BindableAction action, Column column, int slot, std::optional<ControlRef> control);
    // Puts `control` in a slot. When another slot of the same group holds it, the two slots swap
    // what they hold and that slot's action is returned. A control of the wrong device, one that
    // cannot be bound, Escape and Escape's own slot are refused: nothing changes and `refused`
    // is set.
    struct Outcome {
        std::optional<BindableAction> swappedWith;
        bool refused = false;
    };
    Outcome Assign(BindableAction action, Column column, int slot, ControlRef control);

    [[nodiscard]] bool Holds(BindableAction action, ControlRef control) const;
    // The first key bound to it, for scripts played on a keyboard.
    [[nodiscard]] std::optional<ControlRef> FirstKey(BindableAction action) const;
    // Why these bindings cannot be used (a control twice in a group, one that cannot be bound,
    // Escape not on Back), or empty when they can.
    [[nodiscard]] std::string Fault() const;

    static bool IsBindable(ControlRef control);
    static bool IsLocked(BindableAction action, Column column, int slot);
    static DeviceKind DeviceOf(Column column) { return column == Column::Key ? DeviceKind::Keyboard : DeviceKind::Gamepad; }
    // "Space", "Up arrow", "South": how the page names a control.
    static std::string DisplayName(ControlRef control);

    bool operator==(const ActionBindings&) const = default;

private:
    using Slots = std::array<std::optional<ControlRef>, kSlots>;
    struct Bound {
        Slots keys;
        Slots buttons;
        bool operator==(const Bound&) const = default;
    };
    [[nodiscard]] const Slots& SlotsOf(BindableAction action, Column column) const;
    Slots& SlotsOf(BindableAction action, Column column);

    std::array<Bound, kActions> bound_{};
};

}  // namespace engine

/*
 * Checks a table of controls, addressed by action, column and slot, first by itself and then at
 * work in the input system. Assigning a control may swap it with its previous holder, share it
 * with the other group of actions, or be refused. Changing a table has no effect on play until it
 * is handed to ActionBindings::Change, which reaches input wrappers that already exist as well as
 * later ones. The tests for that part press controls on simulated devices, run a frame, and note
 * which actions were performed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/ActionBindings.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputPlayback.h"
#include "platform/input/MenuInput.h"
#include "platform/input/PlayerInput.h"
#include "platform/runtime/Engine.h"

namespace {

using engine::ActionBindings;
using engine::BindableAction;
using engine::DeviceKind;
using engine::Engine;
using engine::InputFeed;
using Column = ActionBindings::Column;

// The result is dereferenced unchecked, so the name must be one the keyboard has; the same goes
// for gamepad names below.
engine::ControlRef Key(const char* name) { return *engine::FindControl(DeviceKind::Keyboard, name); }
engine::ControlRef Pad(const char* name) { return *engine::FindControl(DeviceKind::Gamepad, name); }

// An empty slot reads as "-", so the rows can expect emptiness in the same way as a control's
// name.
std::string Shown(const ActionBindings& b, BindableAction action, Column column, int slot) {
    const auto control = b.Get(action, column, slot);
    return control ? std::string(engine::InfoOf(*control).name) : "-";
}

TEST(ActionBindings, AControlBoundElsewhereInItsGroupSwapsAndOneOfTheOtherGroupIsShared) {
    // A swap hands the other slot whatever the target slot held. Jump takes "s" and Slow gets
    // "space"; Restart's empty slot takes "space" and Jump is left with "-". swappedWith stays
    // empty both when a control is shared between menus and play and when it is refused, so
    // refused tells these two apart.
    const struct {
        const char* name;
        BindableAction action;
        Column column;
        int slot;
        engine::ControlRef control;
        std::optional<BindableAction> swappedWith;
        bool refused;
        // After: the slot, and where the control came from.
        const char* inSlot;
        BindableAction other;
        Column otherColumn;
        int otherSlot;
        const char* inOther;
    } rows[] = {
        {"Slow's key onto Jump", BindableAction::Jump, Column::Key, 0, Key("s"), BindableAction::Slow, false, "s",
         BindableAction::Slow, Column::Key, 0, "space"},
        {"into an empty slot: the other is left empty", BindableAction::Restart, Column::Key, 1, Key("space"),
         BindableAction::Jump, false, "space", BindableAction::Jump, Column::Key, 0, "-"},
        {"within one action", BindableAction::Jump, Column::Button, 0, Pad("buttonEast"), BindableAction::Jump, false,
         "buttonEast", BindableAction::Jump, Column::Button, 1, "buttonSouth"},
        {"menus share S with play", BindableAction::Jump, Column::Key, 1, Key("w"), std::nullopt, false, "w",
         BindableAction::Up, Column::Key, 1, "w"},
        {"a menu swap", BindableAction::Submit, Column::Key, 1, Key("d"), BindableAction::Right, false, "d",
         BindableAction::Right, Column::Key, 1, "-"},
        {"Escape stays on pause", BindableAction::Jump, Column::Key, 0, Key("escape"), std::nullopt, true, "space",
         BindableAction::Back, Column::Key, 0, "escape"},
        {"Escape's slot is fixed", BindableAction::Back, Column::Key, 0, Key("p"), std::nullopt, true, "escape",
         BindableAction::Back, Column::Key, 1, "-"},
        {"a key is no gamepad button", BindableAction::Jump, Column::Button, 0, Key("j"), std::nullopt, true,
         "buttonSouth", BindableAction::Jump, Column::Key, 0, "space"},
        {"the left trigger stays on slow", BindableAction::Jump, Column::Button, 1, Pad("leftTrigger"), std::nullopt,
         true, "buttonEast", BindableAction::Slow, Column::Button, 0, "buttonWest"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh defaults for each row, as the expected names assume that no earlier swap has
        // happened.
        ActionBindings b = ActionBindings::Defaults();
        const auto outcome = b.Assign(row.action, row.column, row.slot, row.control);
        EXPECT_EQ(outcome.swappedWith, row.swappedWith);
        EXPECT_EQ(outcome.refused, row.refused);
        EXPECT_EQ(Shown(b, row.action, row.column, row.slot), row.inSlot);
        EXPECT_EQ(Shown(b, row.other, row.otherColumn, row.otherSlot), row.inOther);
        EXPECT_EQ(b.Fault(), "") << "every outcome is usable";
        if (row.refused) {
            // A refusal must leave the whole table alone, not just the two slots looked at above.
            EXPECT_TRUE(b == ActionBindings::Defaults());
        }
    }
}

// Rebound keys and buttons reach wrappers alive when they change and those made later, in play
// and in menus, and scripts play on them.
class BoundInput : public ::testing::Test {
protected:
    // Changes only the fixture's own copy. "j" takes the place of "space", "rightShoulder" that of
    // "buttonEast" on Jump, and "k" that of "downArrow"; each test decides when to put the copy
    // into force.
    void SetUp() override {
        bindings.Assign(BindableAction::Jump, Column::Key, 0, Key("j"));
        bindings.Assign(BindableAction::Jump, Column::Button, 1, Pad("rightShoulder"));
        bindings.Assign(BindableAction::Down, Column::Key, 0, Key("k"));
    }
    void TearDown() override { Engine::Reset(); }

    // What each press performs on the wrapper; its actions journal by name.
    static void Journal(engine::PlayerInput& input, std::vector<std::string>& performed) {
        // Both maps are listened to, so a press that also reaches a menu action shows up. The
        // handlers hold references to the action and the list, which must outlive the wrapper's
        // use.
        for (auto* map : {&input.Player.Map, &input.UI.Map}) {
            for (engine::Action& a : map->Actions()) {
                a.OnPerformed.Add([&performed, &a](const engine::ActionContext&) { performed.push_back(a.Name()); });
            }
        }
    }
    static void Press(DeviceKind kind, const char* control) {
        // Each press uses a device of its own. The frame after disconnecting lets the release be
        // handled, so nothing is still held when the next row begins.
        const int device = InputFeed::Connect(kind);
        InputFeed::Press(device, control);
        Engine::RunFrame();
        InputFeed::Disconnect(device);
        Engine::RunFrame();
    }

    ActionBindings bindings = ActionBindings::Defaults();
};

TEST_F(BoundInput, RemappedControlsPerformTheirActionsAndTheOldOnesNoLonger) {
    // An empty list means the old key now does nothing. "buttonEast" still performs Cancel,
    // because only its use for Jump was replaced.
    const struct {
        DeviceKind kind;
        const char* control;
        std::vector<std::string> actions;
    } rows[] = {
        {DeviceKind::Keyboard, "j", {"Jump"}},
        {DeviceKind::Keyboard, "space", {}},
        {DeviceKind::Gamepad, "rightShoulder", {"Jump"}},
        {DeviceKind::Gamepad, "buttonEast", {"Cancel"}},
        {DeviceKind::Keyboard, "k", {"Navigate"}},
        {DeviceKind::Keyboard, "downArrow", {}},
    };
    // Made before the change on purpose: it must pick up the new bindings without being built
    // again.
    engine::PlayerInput before;
    ActionBindings::Change(bindings);
    engine::PlayerInput after;
    std::vector<std::string> performed;
    for (auto* input : {&before, &after}) {
        Journal(*input, performed);
        input->Enable();
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(input == &before ? "made before: " : "made after: ") + row.control);
            // Both wrappers write to the same list, so it is emptied before each press.
            performed.clear();
            Press(row.kind, row.control);
            EXPECT_EQ(performed, row.actions);
        }
        // Left enabled, the first wrapper would go on journaling during the second one's round,
        // and each action would appear twice.
        input->Disable();
    }
    // The menus' own direction lookup follows the new bindings too: the new key points down and
    // the old one gives no direction.
    EXPECT_EQ(engine::MenuInput::MenuDirection(Key("k")), (engine::Vector2{0, -1})) << "k moves down";
    EXPECT_EQ(engine::MenuInput::MenuDirection(Key("downArrow")), (engine::Vector2{0, 0}));
}

TEST_F(BoundInput, AScriptPlaysOnTheKeysBoundNow) {
    ActionBindings::Change(bindings);
    engine::PlayerInput input;
    input.Enable();
    int jumps = 0;
    input.Player.Jump.OnPerformed.Add([&jumps](const engine::ActionContext&) { ++jumps; });
    std::string error;
    // The script names the action, not a key, so it has to be played on "j" now that "space" is no
    // longer bound to Jump.
    const auto script = engine::InputScript::Parse("jump@2, jump@5", error);
    ASSERT_TRUE(script) << error;
    engine::InputPlayback playback(*script);
    // Eight frames reach past the last entry at 5, and the two jumps are far enough apart to be
    // counted as separate presses.
    for (int i = 0; i < 8; ++i) Engine::RunFrame();
    EXPECT_EQ(jumps, 2);
}

}  // namespace

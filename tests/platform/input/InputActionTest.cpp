/*
 * Checks input actions from the device report to the handler. Tests report presses, values and
 * pointer moves to InputDevices under the id that Connect returned, and RunFrame then hands them
 * to the enabled map. Handlers write down what was performed or canceled and by which control, and
 * each test compares that journal with the full list it expects, so an extra notification fails as
 * surely as a lost one. Every test starts with a fresh map, a keyboard and a gamepad, and ends
 * with an engine reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/ActionMap.h"
#include "platform/input/InputDevices.h"
#include "platform/runtime/Engine.h"

using engine::ActionContext;
using engine::ActionKind;
using engine::ActionMap;
using engine::DeviceKind;
using engine::Engine;
using engine::InputAction;
using engine::InputDevices;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using Journal = std::vector<std::string>;

// One action bound to a key and a gamepad button, journalling "performed:<control>" and
// "canceled:<control>".
class InputActions : public ::testing::Test {
protected:
    void SetUp() override {
        fire.Bind("<Keyboard>/space", "Keyboard&Mouse").Bind("<Gamepad>/buttonSouth", "Gamepad");
        Record(fire);
        // Enabled last, when the bindings and the handlers are in place.
        map.Enable();
    }
    void TearDown() override { Engine::Reset(); }

    // Handlers capture the fixture, so two recorded actions write into one journal and their order
    // can be compared.
    void Record(InputAction& action) {
        action.OnPerformed.Add([this](const ActionContext& c) {
            journal.push_back("performed:" + std::string(c.Control().name));
        });
        action.OnCanceled.Add([this](const ActionContext& c) {
            journal.push_back("canceled:" + std::string(c.Control().name));
        });
    }

    ActionMap map{"Test"};
    // Initialised from the map above it, so the order of these two members matters. The reference
    // has to stay valid when a test adds further actions.
    InputAction& fire = map.Add("Fire");
    int keyboard = InputDevices::Connect(DeviceKind::Keyboard, "keyboard");
    int gamepad = InputDevices::Connect(DeviceKind::Gamepad, "pad");
    Journal journal;
};

TEST_F(InputActions, FirstControlDownPerformsAndLastControlUpCancels) {
    InputDevices::Press(keyboard, "space");
    Engine::RunFrame();
    // The button joins while the key still holds the action, so it does not perform again, and the
    // key's release then leaves the button holding it.
    InputDevices::Press(gamepad, "buttonSouth");
    InputDevices::Press(keyboard, "space");  // a key repeat changes nothing
    InputDevices::Release(keyboard, "space");
    Engine::RunFrame();
    EXPECT_TRUE(fire.IsHeld());
    // The last control down is let go, which is what cancels, and the journal names this button
    // although the key began the hold.
    InputDevices::Release(gamepad, "buttonSouth");
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:space", "canceled:buttonSouth"}));
    EXPECT_FALSE(fire.IsHeld());
}

TEST_F(InputActions, ReportsBecomeNotificationsInTheNextFrame) {
    InputDevices::Press(keyboard, "space");
    EXPECT_TRUE(journal.empty());
    // A query made before the frame still sees the old state, even though the press has been
    // reported.
    EXPECT_FALSE(InputDevices::IsHeld(keyboard, "space"));
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:space"}));
    EXPECT_TRUE(InputDevices::IsHeld(keyboard, "space"));
}

TEST_F(InputActions, DisabledMapReportsNothingEvenForAPressMadeBeforeEnabling) {
    map.Disable();
    InputDevices::Press(keyboard, "space");
    Engine::RunFrame();
    map.Enable();
    // The press was handled while the map was disabled, so the action was not performed and this
    // release must not produce a cancel.
    InputDevices::Release(keyboard, "space");
    Engine::RunFrame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputActions, DisablingWhileHeldCancelsAtOnceAndTheReleaseIsSilent) {
    InputDevices::Press(gamepad, "buttonSouth");
    Engine::RunFrame();
    map.Disable();
    // Checked before another frame runs: a listener hears of the cancel during Disable itself.
    EXPECT_EQ(journal, (Journal{"performed:buttonSouth", "canceled:buttonSouth"}));
    map.Enable();
    InputDevices::Release(gamepad, "buttonSouth");
    Engine::RunFrame();
    // Still the two entries from before: neither enabling with the button down nor letting it go
    // adds one.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(InputActions, DisconnectingADeviceLetsGoOfWhatItHeld) {
    InputDevices::Press(gamepad, "buttonSouth");
    // There is no release report for the button. Losing the device has to stand in for it, or the
    // action would stay held.
    InputDevices::Disconnect(gamepad);
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:buttonSouth", "canceled:buttonSouth"}));
    EXPECT_FALSE(InputDevices::IsConnected(gamepad));
}

TEST_F(InputActions, AnalogControlIsHeldFromHalfWay) {
    map.Add("Slow").Bind("<Gamepad>/leftTrigger");
    Record(*map.Find("Slow"));
    // Crossing half way matters, not each change: the step from 0.3 to 0.6 performs, 0.9 and 0.55
    // are both still held, and the fall to 0.2 cancels.
    for (float value : {0.3f, 0.6f, 0.9f, 0.55f, 0.2f}) {
        InputDevices::SetValue(gamepad, "leftTrigger", value);
        Engine::RunFrame();
    }
    EXPECT_EQ(journal, (Journal{"performed:leftTrigger", "canceled:leftTrigger"}));
}

TEST_F(InputActions, SchemeLimitsWhichBindingsCount) {
    // Only the gamepad binding from SetUp carries this scheme, so the key press reported first
    // goes unheard.
    map.UseScheme("Gamepad");
    InputDevices::Press(keyboard, "space");
    InputDevices::Press(gamepad, "buttonSouth");
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:buttonSouth"}));
}

TEST_F(InputActions, PositionActionReportsEveryMove) {
    InputAction& point = map.Add("Point", ActionKind::Position).Bind("<Mouse>/position");
    std::vector<engine::Vector2> seen;
    // Writes down the position carried by the context, so the list shows each report's own value.
    point.OnPerformed.Add([&](const ActionContext& c) { seen.push_back(c.position); });
    const int mouse = InputDevices::Connect(DeviceKind::Mouse);
    InputDevices::MovePointer(mouse, "position", {10, 20});
    InputDevices::MovePointer(mouse, "position", {11, 21});
    Engine::RunFrame();
    // Two moves in one frame give two entries, so a handler sees the path of the pointer and not
    // just where it ended.
    EXPECT_EQ(seen, (std::vector<engine::Vector2>{{10, 20}, {11, 21}}));
}

TEST_F(InputActions, HandlerDisablingItsMapStopsTheMapMidChange) {
    InputAction& second = map.Add("Second").Bind("<Keyboard>/space");
    Record(second);
    // Added after the recording handler, so "performed:space" is written before the map is
    // disabled and the cancel follows it. The second action shares the key but must stay silent,
    // since the map was disabled before its turn.
    fire.OnPerformed.Add([this](const ActionContext&) { map.Disable(); });
    InputDevices::Press(keyboard, "space");
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:space", "canceled:space"}));
}

TEST_F(InputActions, UnknownPathsDevicesAndControlsAreWarningsNotFailures) {
    LogCapture log;
    for (const char* path : {"<Keyboard>/warpdrive", "<Wheel>/left", "Keyboard/space", "*/{Jump}", "space"}) {
        fire.Bind(path);
    }
    // Each of the five paths is refused with its own warning, and the bindings made in SetUp are
    // left as they were.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    InputDevices::Press(keyboard, "warpdrive");
    // No device was connected under this id, so the report is dropped with a warning.
    InputDevices::Press(999, "space");
    InputDevices::MovePointer(keyboard, "space", {1, 1});
    InputDevices::Disconnect(999);
    Engine::RunFrame();
    // Five from the paths and one for each of the four calls above, counted after the frame so
    // that warnings given while it runs are included.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9);
    EXPECT_TRUE(log.Contains("\"<Keyboard>/warpdrive\""));
    // None of the odd reports reached the action.
    EXPECT_TRUE(journal.empty());
}

}  // namespace

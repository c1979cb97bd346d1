/*
 * Checks how reports from devices turn into performed and canceled notifications on actions. A
 * test presses, releases or moves controls through InputFeed, runs a frame so that the reports are
 * handled, and compares the journal its handlers have written. The fixture's map has one action
 * with two bindings, enabled before each test begins, and the engine is reset afterwards. Several
 * tests change the map itself, by disabling it, choosing a scheme or adding actions, to see which
 * reports still get through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/ActionMap.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Engine.h"

using engine::ActionContext;
using engine::ActionKind;
using engine::ActionMap;
using engine::DeviceKind;
using engine::Engine;
using engine::Action;
using engine::InputFeed;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using Journal = std::vector<std::string>;

// One action bound to a key and a gamepad button, journalling "performed:<control>" and
// "canceled:<control>".
class ActionNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // The second argument names the scheme of the binding, which UseScheme later selects by.
        fire.Bind("<Keyboard>/space", "Keyboard&Mouse").Bind("<Gamepad>/buttonSouth", "Gamepad");
        Record(fire);
        map.Enable();
    }
    void TearDown() override { Engine::Reset(); }

    void Record(Action& action) {
        action.OnPerformed.Add([this](const ActionContext& c) {
            // Builds a string of its own from the name, so the journal does not depend on the
            // context after the call.
            journal.push_back("performed:" + std::string(c.Control().name));
        });
        action.OnCanceled.Add([this](const ActionContext& c) {
            journal.push_back("canceled:" + std::string(c.Control().name));
        });
    }

    ActionMap map{"Test"};
    // Refers to an action held by the map, so the map has to be declared first. Tests that add
    // more actions go on using this reference, so Add must not move existing ones.
    Action& fire = map.Add("Fire");
    int keyboard = InputFeed::Connect(DeviceKind::Keyboard, "keyboard");
    int gamepad = InputFeed::Connect(DeviceKind::Gamepad, "pad");
    Journal journal;
};

TEST_F(ActionNotifications, FirstControlDownPerformsAndLastControlUpCancels) {
    InputFeed::Press(keyboard, "space");
    Engine::RunFrame();
    // These three reports are handled in one frame. The button is down before the key goes up, so
    // the action stays held and nothing is journalled.
    InputFeed::Press(gamepad, "buttonSouth");
    InputFeed::Press(keyboard, "space");  // a key repeat changes nothing
    InputFeed::Release(keyboard, "space");
    Engine::RunFrame();
    EXPECT_TRUE(fire.IsHeld());
    InputFeed::Release(gamepad, "buttonSouth");
    Engine::RunFrame();
    // Each notification names the control that caused it: the key that started the hold and the
    // button that ended it.
    EXPECT_EQ(journal, (Journal{"performed:space", "canceled:buttonSouth"}));
    EXPECT_FALSE(fire.IsHeld());
}

TEST_F(ActionNotifications, ReportsBecomeNotificationsInTheNextFrame) {
    InputFeed::Press(keyboard, "space");
    EXPECT_TRUE(journal.empty());
    // The held state waits for the frame just as the notifications do, so the two cannot disagree.
    EXPECT_FALSE(InputFeed::IsHeld(keyboard, "space"));
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:space"}));
    EXPECT_TRUE(InputFeed::IsHeld(keyboard, "space"));
}

TEST_F(ActionNotifications, DisabledMapReportsNothingEvenForAPressMadeBeforeEnabling) {
    map.Disable();
    InputFeed::Press(keyboard, "space");
    Engine::RunFrame();
    // The key is already down here. Enabling does not perform for it, so its release has nothing
    // to cancel.
    map.Enable();
    InputFeed::Release(keyboard, "space");
    Engine::RunFrame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionNotifications, DisablingWhileHeldCancelsAtOnceAndTheReleaseIsSilent) {
    InputFeed::Press(gamepad, "buttonSouth");
    Engine::RunFrame();
    map.Disable();
    // No frame has run since Disable, so the cancel comes from within that call.
    EXPECT_EQ(journal, (Journal{"performed:buttonSouth", "canceled:buttonSouth"}));
    map.Enable();
    // The hold was already canceled, so this release must not cancel it a second time.
    InputFeed::Release(gamepad, "buttonSouth");
    Engine::RunFrame();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ActionNotifications, DisconnectingADeviceLetsGoOfWhatItHeld) {
    InputFeed::Press(gamepad, "buttonSouth");
    // Press and loss fall before the same frame, yet both are told, in order, so a listener is not
    // left with a hold that has no end.
    InputFeed::Disconnect(gamepad);
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:buttonSouth", "canceled:buttonSouth"}));
    EXPECT_FALSE(InputFeed::IsConnected(gamepad));
}

TEST_F(ActionNotifications, AnalogControlIsHeldFromHalfWay) {
    map.Add("Slow").Bind("<Gamepad>/leftTrigger");
    Record(*map.Find("Slow"));
    // 0.3 is too little, 0.6 performs, 0.9 and 0.55 keep the hold without performing again, and
    // 0.2 cancels.
    for (float value : {0.3f, 0.6f, 0.9f, 0.55f, 0.2f}) {
        InputFeed::SetValue(gamepad, "leftTrigger", value);
        Engine::RunFrame();
    }
    EXPECT_EQ(journal, (Journal{"performed:leftTrigger", "canceled:leftTrigger"}));
}

TEST_F(ActionNotifications, SchemeLimitsWhichBindingsCount) {
    map.UseScheme("Gamepad");
    // The key is pressed first, so it would be the one named in the journal if its binding
    // counted.
    InputFeed::Press(keyboard, "space");
    InputFeed::Press(gamepad, "buttonSouth");
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:buttonSouth"}));
}

TEST_F(ActionNotifications, PositionActionReportsEveryMove) {
    Action& point = map.Add("Point", ActionKind::Position).Bind("<Mouse>/position");
    std::vector<engine::Vector2> seen;
    point.OnPerformed.Add([&](const ActionContext& c) { seen.push_back(c.position); });
    // The mouse is connected after the binding was made, so bindings have to find devices that
    // arrive later.
    const int mouse = InputFeed::Connect(DeviceKind::Mouse);
    InputFeed::MovePointer(mouse, "position", {10, 20});
    InputFeed::MovePointer(mouse, "position", {11, 21});
    Engine::RunFrame();
    // Both moves fall in one frame and are still reported one by one, not merged into the last
    // position.
    EXPECT_EQ(seen, (std::vector<engine::Vector2>{{10, 20}, {11, 21}}));
}

TEST_F(ActionNotifications, HandlerDisablingItsMapStopsTheMapMidChange) {
    Action& second = map.Add("Second").Bind("<Keyboard>/space");
    Record(second);
    // Runs after the journalling handler, which was added first. Disabling cancels the fire action
    // at once, and the second action, bound to the same key, must no longer be performed: that
    // would add another "performed:space".
    fire.OnPerformed.Add([this](const ActionContext&) { map.Disable(); });
    InputFeed::Press(keyboard, "space");
    Engine::RunFrame();
    EXPECT_EQ(journal, (Journal{"performed:space", "canceled:space"}));
}

TEST_F(ActionNotifications, UnknownPathsDevicesAndControlsAreWarningsNotFailures) {
    LogCapture log;
    for (const char* path : {"<Keyboard>/warpdrive", "<Wheel>/left", "Keyboard/space", "*/{Jump}", "space"}) {
        fire.Bind(path);
    }
    // One warning for each path: an unknown key, an unknown device, a device without angle
    // brackets, a wildcard with a usage, and a bare control name.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    InputFeed::Press(keyboard, "warpdrive");
    InputFeed::Press(999, "space");
    InputFeed::MovePointer(keyboard, "space", {1, 1});
    InputFeed::Disconnect(999);
    Engine::RunFrame();
    // The four calls above add one warning each to the five: an unknown control, an unknown device
    // twice, and a pointer move on a key.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9);
    EXPECT_TRUE(log.Contains("\"<Keyboard>/warpdrive\""));
    EXPECT_TRUE(journal.empty());
}

}  // namespace

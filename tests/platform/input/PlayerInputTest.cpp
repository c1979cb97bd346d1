/*
 * These tests pin down which device controls perform which actions of a PlayerInput. The fixture
 * subscribes to the actions of both maps and then enables them, so whatever is performed ends up
 * by name in one list. A test connects a device through InputFeed, changes a control, runs a frame
 * for the change to take effect and compares what was heard. A table drives this for single
 * controls; the other tests cover control schemes, releases and directions, pointer positions and
 * two wrappers side by side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputFeed.h"
#include "platform/input/PlayerInput.h"
#include "platform/runtime/Engine.h"
#include "support/CaseNames.h"

using engine::ActionContext;
using engine::DeviceKind;
using engine::Engine;
using engine::Action;
using engine::InputFeed;
using engine::PlayerInput;

namespace {

using Names = std::vector<std::string>;

// Every action of both maps journals "<map>.<action>" when performed.
class PlayerInputBindings : public ::testing::Test {
protected:
    // The lambda takes the name by value because the string lives only for one pass of the loop.
    void SetUp() override {
        for (auto* map : {&input.Player.Map, &input.UI.Map}) {
            for (Action& a : map->Actions()) {
                const std::string name = map->Name() + "." + a.Name();
                a.OnPerformed.Add(
                    [this, name](const ActionContext&) { performed.push_back(name); });
            }
        }
        input.Enable();
    }
    void TearDown() override { Engine::Reset(); }

    PlayerInput input;
    Names performed;
};

// The actions are the complete expected list in order; an empty list means that the control is
// bound to nothing.
struct Press {
    DeviceKind device;
    const char* control;
    Names actions;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Press.
void PrintTo(const Press& p, std::ostream* out) { *out << engine::DeviceKindName(p.device) << " " << p.control; }

class EachControl : public PlayerInputBindings, public ::testing::WithParamInterface<Press> {};

TEST_P(EachControl, PerformsTheActionsBoundToIt) {
    const Press& p = GetParam();
    const int device = InputFeed::Connect(p.device);
    // A value of 1 is a full press for buttons, triggers and stick directions alike, so one call
    // serves every row.
    InputFeed::SetValue(device, p.control, 1);
    Engine::RunFrame();
    // The whole list is compared, so an extra action fails the row just as a missing one does.
    EXPECT_EQ(performed, p.actions) << engine::DeviceKindName(p.device) << "/" << p.control;
}

// A control bound in both maps lists the Player action first, as with S, which slows and
// navigates. The two rows with empty lists make sure that unbound controls stay silent.
const Press kPresses[] = {
    {DeviceKind::Keyboard, "space", {"Player.Jump"}},
    {DeviceKind::Gamepad, "buttonEast", {"Player.Jump", "UI.Cancel"}},
    {DeviceKind::Gamepad, "buttonSouth", {"Player.Jump", "UI.Submit"}},
    {DeviceKind::Joystick, "trigger", {"Player.Jump"}},
    {DeviceKind::Keyboard, "r", {"Player.Restart"}},
    {DeviceKind::Gamepad, "start", {"Player.Restart"}},
    {DeviceKind::Keyboard, "s", {"Player.Slow", "UI.Navigate"}},
    {DeviceKind::Gamepad, "buttonWest", {"Player.Slow"}},
    {DeviceKind::Gamepad, "buttonNorth", {"Player.Slow"}},
    {DeviceKind::Gamepad, "leftTrigger", {"Player.Slow"}},
    {DeviceKind::Keyboard, "escape", {"UI.Cancel"}},
    {DeviceKind::Keyboard, "back", {"UI.Cancel"}},
    {DeviceKind::Gamepad, "select", {"UI.Cancel"}},
    {DeviceKind::Keyboard, "enter", {"UI.Submit"}},
    {DeviceKind::Keyboard, "upArrow", {"UI.Navigate"}},
    {DeviceKind::Gamepad, "dpad/left", {"UI.Navigate"}},
    {DeviceKind::Gamepad, "leftStick/down", {"UI.Navigate"}},
    {DeviceKind::Joystick, "stick/right", {"UI.Navigate"}},
    {DeviceKind::Mouse, "leftButton", {"UI.Click"}},
    {DeviceKind::Touchscreen, "primaryTouch/press", {"UI.Click"}},
    {DeviceKind::Keyboard, "w", {"UI.Navigate"}},
    {DeviceKind::Keyboard, "x", {}},
    {DeviceKind::Gamepad, "rightTrigger", {}},
};

INSTANTIATE_TEST_SUITE_P(PlayerAndUI, EachControl, ::testing::ValuesIn(kPresses), testsupport::PrintedName());

TEST_F(PlayerInputBindings, PlayerBindingsBelongToTheirSchemes) {
    Names schemes;
    for (const auto& s : input.Definition().Schemes()) schemes.push_back(s.name);
    EXPECT_EQ(schemes, (Names{"Keyboard&Mouse", "Gamepad", "Touch", "Joystick", "XR"}));
    // The addresses are compared: the lookup has to return the wrapper's own map, not an equal
    // copy.
    EXPECT_EQ(input.Definition().FindMap("UI"), &input.UI.Map);
    Names jump;
    for (const auto& b : input.Player.Jump.Bindings()) jump.push_back(b.path + " " + b.scheme);
    EXPECT_EQ(jump, (Names{"<Keyboard>/space Keyboard&Mouse", "<Gamepad>/buttonSouth Gamepad",
                           "<Gamepad>/buttonEast Gamepad", "<Joystick>/trigger Joystick"}));
    // Without a chosen scheme buttonEast performs both Jump and Cancel, as the table shows. With
    // Keyboard&Mouse in use, the gamepad binding of Jump drops out and only Cancel is left.
    input.Definition().UseScheme("Keyboard&Mouse");
    const int pad = InputFeed::Connect(DeviceKind::Gamepad);
    InputFeed::Press(pad, "buttonEast");
    Engine::RunFrame();
    EXPECT_EQ(performed, (Names{"UI.Cancel"})) << "Cancel is bound in every scheme";
}

TEST_F(PlayerInputBindings, SlowIsCanceledOnReleaseAndNavigationCarriesItsDirection) {
    int canceled = 0;
    input.Player.Slow.OnCanceled.Add([&](const ActionContext&) { ++canceled; });
    engine::Vector2 direction;
    // Each perform overwrites the direction, so the check at the end sees the last one heard. The
    // left arrow is still down when S is let go, so that has to be left.
    input.UI.Navigate.OnPerformed.Add([&](const ActionContext& c) { direction = c.Control().direction; });
    const int keyboard = InputFeed::Connect(DeviceKind::Keyboard);
    InputFeed::Press(keyboard, "leftArrow");  // first: S moves down in menus too
    InputFeed::Press(keyboard, "s");
    Engine::RunFrame();
    InputFeed::Release(keyboard, "s");
    Engine::RunFrame();
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(direction, (engine::Vector2{-1, 0}));
}

TEST_F(PlayerInputBindings, PointFollowsMouseAndTouch) {
    std::vector<engine::Vector2> points;
    input.UI.Point.OnPerformed.Add([&](const ActionContext& c) { points.push_back(c.position); });
    // Both moves are queued before a single frame, and each must be heard with its own position,
    // in the order queued.
    InputFeed::MovePointer(InputFeed::Connect(DeviceKind::Mouse), "position", {3, 4});
    InputFeed::MovePointer(InputFeed::Connect(DeviceKind::Touchscreen), "primaryTouch/position", {5, 6});
    Engine::RunFrame();
    EXPECT_EQ(points, (std::vector<engine::Vector2>{{3, 4}, {5, 6}}));
}

TEST_F(PlayerInputBindings, WrappersAreIndependent) {
    PlayerInput other;
    // Only the UI map of the second wrapper is enabled, so its Player map has to stay off.
    other.UI.Enable();
    int otherCancels = 0;
    other.UI.Cancel.OnPerformed.Add([&](const ActionContext&) { ++otherCancels; });
    // Both wrappers hear the same keyboard. Disabling the fixture's one must silence it for Escape
    // and Space while the other still cancels.
    input.Disable();
    const int keyboard = InputFeed::Connect(DeviceKind::Keyboard);
    InputFeed::Press(keyboard, "escape");
    InputFeed::Press(keyboard, "space");
    Engine::RunFrame();
    EXPECT_EQ(otherCancels, 1);
    EXPECT_TRUE(performed.empty());
    EXPECT_FALSE(other.Player.Map.IsEnabled());
}

}  // namespace

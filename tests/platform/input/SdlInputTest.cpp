/*
 * These tests run the SDL backend from SDL's event queue through to the game: key, mouse, finger,
 * window and quit events, and a virtual gamepad, have to come out as actions, clicks, menu
 * selection or flags. The fixture starts the backend and stops it again after each test. A test
 * pushes events first, then pumps so that the backend takes them from the queue, and then runs a
 * frame so that actions and menus respond. The overlay and quit tests need no frame, since pumping
 * alone sets what they read.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/InputFeed.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTestScene.h"

using engine::ActionContext;
using engine::Engine;
using engine::SdlInput;

namespace {

// The backend started on SDL's event queue; tests push SDL events or plug virtual devices
// and read what the game sees.
class SdlBackend : public uitest::UiScene {
protected:
    // A failed start is a fatal failure, so GoogleTest skips the test body but still runs
    // TearDown.
    void SetUp() override {
        ASSERT_TRUE(SdlInput::Start());
        SdlInput::Pump();  // devices already plugged in
    }
    // Stop also runs here after a test that has already called it, so a second call has to be
    // harmless.
    void TearDown() override {
        SdlInput::Stop();
        UiScene::TearDown();
    }

    // SDL copies the event into its queue, so the local one may go out of scope. Pushing an event
    // does not change the key state that SDL keeps itself, so the backend sees the press only
    // through the event. The repeat flag marks the further key-downs that a held key sends.
    static void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // Window points from the top-left corner; the headless screen is 1280 x 720 points.
    static void PushMouseButton(int x, int y, bool down, Uint32 which = 0) {
        // The device number tells a real mouse, 0 here, from SDL_TOUCH_MOUSEID, which marks mouse
        // events that SDL derives from touches.
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window from 0 to 1, not points. The fixed finger id
    // makes a down and a later up belong to the same touch.
    static void PushFinger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Pumping comes first, so events pushed before the call take effect in the frame it runs.
    static void Step() {
        SdlInput::Pump();
        Engine::RunFrame();
    }
};

TEST_F(SdlBackend, VirtualGamepadSouthButtonPerformsJump) {
    engine::PlayerInput input;
    input.Player.Enable();
    int performed = 0, canceled = 0;
    input.Player.Jump.OnPerformed.Add([&](const ActionContext&) { ++performed; });
    input.Player.Jump.OnCanceled.Add([&](const ActionContext&) { ++canceled; });

    // The full number of controller axes and buttons lets the constants of SDL's controller API be
    // used as indices; the last argument asks for no hats.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    // The instance id is kept because it stays with the device, while a device index may shift as
    // others come and go.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
    Step();  // plugged in while running

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    Step();
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(input.Player.Jump.IsHeld());

    // Unplugging while held lets go.
    SDL_JoystickClose(pad);
    // Detaching takes a device index, so the current one is looked up by the instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
    // Two steps give the removal time to come through; the action must still be canceled only
    // once.
    Step();
    Step();
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(input.Player.Jump.IsHeld());
}

TEST_F(SdlBackend, PointerClicksAButtonAndTouchClicksOnce) {
    auto& canvas = MakeCanvas("Menu");
    auto& button = MakeButton("Start", canvas, {100, 100}, {200, 80});
    int clicks = 0;
    button.Clicked().Add([&] { ++clicks; });
    Engine::RunFrame();

    // (150, 580) from the top-left is (150, 140) from the lower-left: on the button.
    PushMouseButton(150, 580, true);
    // Down and up are both queued before one step, and a press that short still has to count as a
    // click.
    PushMouseButton(150, 580, false);
    Step();
    EXPECT_EQ(clicks, 1);

    // A tap arrives as finger events and as mouse events synthesised from them.
    const float tx = 150.0f / 1280.0f, ty = 580.0f / 720.0f;
    PushFinger(SDL_FINGERDOWN, tx, ty);
    PushMouseButton(150, 580, true, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERUP, tx, ty);
    PushMouseButton(150, 580, false, SDL_TOUCH_MOUSEID);
    Step();
    // One click from the mouse and one from the tap; counting the synthesised mouse events as well
    // would give three.
    EXPECT_EQ(clicks, 2);

    PushMouseButton(700, 100, true);  // elsewhere
    PushMouseButton(700, 100, false);
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlBackend, KeyboardNavigatesToAButtonAndSubmitsIt) {
    auto& canvas = MakeCanvas("Menu");
    auto& left = MakeButton("Left", canvas, {100, 100});
    auto& right = MakeButton("Right", canvas, {400, 100});
    int leftClicks = 0, rightClicks = 0;
    left.Clicked().Add([&] { ++leftClicks; });
    right.Clicked().Add([&] { ++rightClicks; });
    Engine::RunFrame();
    // The first button is selected without any input, which gives navigation a starting point.
    ASSERT_EQ(engine::ui::EventSystem::Selected(), &left);

    PushKey(SDLK_RIGHT, true);
    PushKey(SDLK_RIGHT, false);
    Step();
    EXPECT_EQ(engine::ui::EventSystem::Selected(), &right);
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    Step();
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);

    // A held arrow repeats through the menu.
    PushKey(SDLK_LEFT, true);
    PushKey(SDLK_LEFT, true, true);
    Step();
    // The first key-down moves from Right to Left. Nothing lies further left, so the repeat leaves
    // the selection there.
    EXPECT_EQ(engine::ui::EventSystem::Selected(), &left);
}

TEST_F(SdlBackend, WasdNavigatesLikeTheArrows) {
    // A square of four buttons; each letter moves one step its way.
    auto& canvas = MakeCanvas("Menu");
    auto& topLeft = MakeButton("Top Left", canvas, {100, 400});
    auto& topRight = MakeButton("Top Right", canvas, {400, 400});
    auto& bottomLeft = MakeButton("Bottom Left", canvas, {100, 100});
    auto& bottomRight = MakeButton("Bottom Right", canvas, {400, 100});
    Engine::RunFrame();
    ASSERT_EQ(engine::ui::EventSystem::Selected(), &topLeft);
    // The keys walk once round the square, right, down, left and up, so each step starts from the
    // button the one before reached.
    const struct {
        SDL_Keycode key;
        const engine::ui::Button* expected;
    } steps[] = {{SDLK_d, &topRight}, {SDLK_s, &bottomRight}, {SDLK_a, &bottomLeft}, {SDLK_w, &topLeft}};
    for (const auto& step : steps) {
        PushKey(step.key, true);
        PushKey(step.key, false);
        Step();
        EXPECT_EQ(engine::ui::EventSystem::Selected(), step.expected) << SDL_GetKeyName(step.key);
    }
}

TEST_F(SdlBackend, SHoldsSlowAndMovesDownOnceEachWithoutDoubling) {
    // A column of three: one press moves exactly one step.
    auto& canvas = MakeCanvas("Menu");
    auto& first = MakeButton("First", canvas, {100, 500});
    auto& second = MakeButton("Second", canvas, {100, 300});
    auto& third = MakeButton("Third", canvas, {100, 100});
    engine::PlayerInput input;
    // Only the Player map of this wrapper is enabled, so the menu moves do not depend on its UI
    // map.
    input.Player.Enable();
    int slowPerformed = 0, slowCanceled = 0;
    input.Player.Slow.OnPerformed.Add([&](const ActionContext&) { ++slowPerformed; });
    input.Player.Slow.OnCanceled.Add([&](const ActionContext&) { ++slowCanceled; });
    Engine::RunFrame();
    ASSERT_EQ(engine::ui::EventSystem::Selected(), &first);

    PushKey(SDLK_s, true);
    Step();
    // If S counted twice, the selection would already be on the third button.
    EXPECT_EQ(engine::ui::EventSystem::Selected(), &second);
    EXPECT_EQ(slowPerformed, 1);
    EXPECT_TRUE(input.Player.Slow.IsHeld());

    // Holding it repeats the move, as a held arrow does, while Slow stays held once.
    PushKey(SDLK_s, true, true);
    Step();
    EXPECT_EQ(engine::ui::EventSystem::Selected(), &third);
    // The repeat moves the selection but must not perform Slow again, because the key was never
    // released.
    EXPECT_EQ(slowPerformed, 1);

    PushKey(SDLK_s, false);
    Step();
    EXPECT_EQ(engine::ui::EventSystem::Selected(), &third);
    EXPECT_EQ(slowCanceled, 1);
    EXPECT_FALSE(input.Player.Slow.IsHeld());
}

TEST_F(SdlBackend, LosingFocusLetsGoOfHeldKeys) {
    engine::PlayerInput input;
    input.Player.Enable();
    PushKey(SDLK_s, true);
    Step();
    EXPECT_TRUE(input.Player.Slow.IsHeld());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // No key-up is pushed, so the loss of focus alone has to release the key.
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Step();
    EXPECT_FALSE(input.Player.Slow.IsHeld());
}

TEST_F(SdlBackend, F3TogglesTheFrameTimeOverlay) {
    PushKey(SDLK_F3, true);
    PushKey(SDLK_F3, true, true);  // a repeat does not toggle back
    PushKey(SDLK_F3, false);
    // Two toggles would leave the overlay hidden, so finding it shown proves that the repeated
    // key-down was ignored.
    SdlInput::Pump();
    EXPECT_TRUE(engine::Renderer::IsStatsOverlayShown());
}

TEST_F(SdlBackend, QuitEventAsksToQuit) {
    EXPECT_FALSE(SdlInput::QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    SdlInput::Pump();
    EXPECT_TRUE(SdlInput::QuitRequested());
}

// The game resets the feed at shutdown before the backend stops: the devices it forgot are no
// fault to report.
TEST_F(SdlBackend, StoppingAfterAResetWarnsOfNothing) {
    engine::ResetRegistry::ResetAll();
    // Capturing begins after the reset, so only what Stop logs is counted.
    engine::LogCapture capture;
    SdlInput::Stop();
    // The message is built only when the check fails, and then there is at least one entry for
    // front() to return.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0) << capture.Entries().front().text;
}

}  // namespace

/*
 * Drains SDL's event queue and reports it two ways: presses and values go to InputFeed, pointer
 * events to ui::EventSystem. Pump passes each event to Handle, which sorts it by type to the
 * handler for its kind of device. What the backend knows between Start and Stop lives in one
 * BackendState, and a null pointer there means it is not started. Start connects the keyboard,
 * mouse and touchscreen once, while gamepads and joysticks come and go with SDL's device events.
 */
#include "platform/input/sdl/SdlInput.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>


#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/input/InputFeed.h"
#include "platform/input/MenuInput.h"
#include "platform/input/sdl/SdlControlNames.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

struct Stick {
    // SDL's id, which its events carry; `device` below is the id InputFeed gave for the same
    // stick.
    SDL_JoystickID instance;
    SDL_GameController* controller;  // null for a joystick SDL has no mapping for
    // With a controller set, this handle belongs to the controller and is closed through it, not
    // by itself.
    SDL_Joystick* joystick;
    int device;
};

struct BackendState {
    int keyboard = 0, mouse = 0, touch = 0;
    std::vector<Stick> sticks;
    // Control names rather than key codes, each at most once, kept so that a loss of focus can
    // release them.
    std::vector<std::string_view> heldKeys;
    std::vector<SDL_FingerID> fingers;  // down now; the first is the primary touch
    bool quit = false;
};

std::unique_ptr<BackendState>& State() {
    static std::unique_ptr<BackendState> state;
    return state;
}

// Window points to drawable pixels, lower-left origin.
Vector2 PointerPixel(int x, int y) {
    // At a density of 2, the point (100, 50) is the pixel (200, 100) from the top left, which
    // FromTopLeft then turns over.
    const Vector2 density = Window::PixelsPerPoint();
    return ui::Screen::FromTopLeft({static_cast<float>(x) * density.x, static_cast<float>(y) * density.y});
}

// SDL gives a finger's place as a fraction of the window: (0.5, 0.25) on 800 by 600 pixels is
// (400, 150) from the top left.
Vector2 TouchPixel(float x, float y) {
    const Vector2 size = ui::Screen::Size();
    return ui::Screen::FromTopLeft({x * size.x, y * size.y});
}

// A finger whose id equals the mouse's pointer id moves to the number below it, so the two are not
// taken for one pointer.
ui::PointerId FingerPointer(SDL_FingerID finger) {
    return finger == ui::kMousePointer ? ui::kMousePointer - 1 : static_cast<ui::PointerId>(finger);
}

// The raw range reaches -32768, which divides to slightly less than -1; the clamp brings it back.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// One axis becomes two controls running from 0 to 1: -0.5 sets the negative one to 0.5 and the
// positive one to 0. Both are written each time, so a stick that swings across the middle does not
// leave its old side held.
void SetSplitAxis(int device, const char* negative, const char* positive, float value) {
    InputFeed::SetValue(device, negative, value < 0 ? -value : 0.0f);
    InputFeed::SetValue(device, positive, value > 0 ? value : 0.0f);
}

Stick* FindStick(BackendState& s, SDL_JoystickID instance) {
    for (Stick& stick : s.sticks) {
        if (stick.instance == instance) return &stick;
    }
    return nullptr;
}

void Plug(BackendState& s, int index, bool asController) {
    // SDL announces a controller as a joystick too. Each call takes only its own kind, so the same
    // device is not connected twice.
    if (sdl::Calls().IsGameController(index) != (asController ? SDL_TRUE : SDL_FALSE)) return;
    Stick stick{};
    if (asController) {
        stick.controller = sdl::Calls().GameControllerOpen(index);
        stick.joystick = stick.controller ? sdl::Calls().GameControllerGetJoystick(stick.controller) : nullptr;
    } else {
        stick.joystick = sdl::Calls().JoystickOpen(index);
    }
    if (!stick.joystick) {
        Log::Warning(std::string("Input: a plugged device does not open (") + sdl::Calls().GetError() + ")");
        return;
    }
    stick.instance = sdl::Calls().JoystickInstanceID(stick.joystick);
    // Already plugged in. SDL counts how often a device is opened, so this close undoes only the
    // open just made.
    if (FindStick(s, stick.instance)) {
        asController ? sdl::Calls().GameControllerClose(stick.controller) : sdl::Calls().JoystickClose(stick.joystick);
        return;
    }
    const char* name = asController ? sdl::Calls().GameControllerName(stick.controller) : sdl::Calls().JoystickName(stick.joystick);
    stick.device = InputFeed::Connect(asController ? DeviceKind::Gamepad : DeviceKind::Joystick, name ? name : "");
    Log::Info(std::string("Input: ") + (asController ? "gamepad " : "joystick ") + (name ? name : "") + " connected");
    s.sticks.push_back(stick);
}

void Unplug(BackendState& s, SDL_JoystickID instance) {
    const auto it = std::find_if(s.sticks.begin(), s.sticks.end(), [&](const Stick& st) { return st.instance == instance; });
    // A controller's removal is announced both as a controller and as a joystick; the second call
    // finds nothing and ends here.
    if (it == s.sticks.end()) return;
    InputFeed::Disconnect(it->device);
    it->controller ? sdl::Calls().GameControllerClose(it->controller) : sdl::Calls().JoystickClose(it->joystick);
    s.sticks.erase(it);
    Log::Info("Input: a gamepad or joystick was unplugged");
}

// Once the window has lost focus, the releases may never reach it, so what is held is let go now.
// A key-up that does arrive later finds no entry in heldKeys and is ignored.
void LetGoOfEverything(BackendState& s) {
    for (std::string_view key : s.heldKeys) InputFeed::Release(s.keyboard, key);
    s.heldKeys.clear();
    ui::EventSystem::PointerLost(ui::kMousePointer);
    for (SDL_FingerID finger : s.fingers) ui::EventSystem::PointerLost(FingerPointer(finger));
    if (!s.fingers.empty()) InputFeed::Release(s.touch, "primaryTouch/press");
    s.fingers.clear();
}

void Resized() {
    Window::NoteResized();
    const Vector2 size = Window::DrawableSize();
    ui::Screen::SetSize(size);
    // A window without height would make the aspect a division by zero.
    if (size.x > 0 && size.y > 0) {
        for (Camera* camera : SceneManager::FindAll<Camera>(true)) camera->SetAspect(size.x / size.y);
    }
}

// Keys the backend acts on itself rather than reporting.
bool HandleSystemKey(const SDL_KeyboardEvent& key) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (key.keysym.sym == SDLK_F11 || (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER))) {
        // A repeat does not toggle again but still counts as handled, so holding the key neither
        // flickers nor reaches the game.
        if (!key.repeat) Window::ToggleFullscreen();
        return true;
    }
    if (key.keysym.sym == SDLK_F3) {
        if (!key.repeat) Renderer::ToggleStatsOverlay();
        return true;
    }
    return false;
}

void HandleKey(BackendState& s, const SDL_KeyboardEvent& key, bool down) {
    // Only presses are caught here. The release of Enter after Alt+Enter goes on below, where it
    // is dropped because that press was never recorded.
    if (down && HandleSystemKey(key)) return;
    const std::string_view control = sdl::KeyControl(key.keysym.sym);
    if (control.empty()) return;
    if (!down) {
        const auto it = std::find(s.heldKeys.begin(), s.heldKeys.end(), control);
        if (it == s.heldKeys.end()) return;
        s.heldKeys.erase(it);
        InputFeed::Release(s.keyboard, control);
        return;
    }
    if (key.repeat) {
        // Held direction keys keep moving through menus; the feed ignores repeats.
        const auto found = FindControl(DeviceKind::Keyboard, control);
        // Zero has to be sorted out here, since DirectionOf would turn it into Down and any held
        // key would move the selection.
        const Vector2 direction = found ? MenuInput::MenuDirection(*found) : Vector2{};
        if (direction.x != 0 || direction.y != 0) MenuInput::Navigate(MenuInput::DirectionOf(direction));
        return;
    }
    // The two Enter keys share a name, so it may be in the list already. It is kept once, and the
    // first of them let go ends the press.
    if (std::find(s.heldKeys.begin(), s.heldKeys.end(), control) == s.heldKeys.end()) s.heldKeys.push_back(control);
    InputFeed::Press(s.keyboard, control);
}

void HandleFinger(BackendState& s, const SDL_TouchFingerEvent& f) {
    const Vector2 p = TouchPixel(f.x, f.y);
    const ui::PointerId pointer = FingerPointer(f.fingerId);
    // Worked out before the switch changes the list. It is false for a finger that has just come
    // down, which the size test below covers instead.
    const bool primary = !s.fingers.empty() && s.fingers.front() == f.fingerId;
    switch (f.type) {
        case SDL_FINGERDOWN:
            s.fingers.push_back(f.fingerId);
            // Only a finger that comes down alone presses the primary touch; further fingers reach
            // the event system but not this control.
            if (s.fingers.size() == 1) {
                // The position goes first, so that whoever hears the press reads the place of this
                // touch and not of the last one.
                InputFeed::MovePointer(s.touch, "primaryTouch/position", p);
                InputFeed::Press(s.touch, "primaryTouch/press");
            }
            ui::EventSystem::PointerPressed(pointer, p);
            break;
        case SDL_FINGERMOTION:
            if (primary) InputFeed::MovePointer(s.touch, "primaryTouch/position", p);
            ui::EventSystem::PointerMoved(pointer, p);
            break;
        // Handle passes on three finger events, so this is the finger going up.
        default:
            if (primary) InputFeed::Release(s.touch, "primaryTouch/press");
            s.fingers.erase(std::remove(s.fingers.begin(), s.fingers.end(), f.fingerId), s.fingers.end());
            ui::EventSystem::PointerReleased(pointer, p);
            break;
    }
}

void HandleController(BackendState& s, const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        // Events may name a stick that was not opened or is already unplugged; those are dropped.
        const Stick* stick = FindStick(s, e.caxis.which);
        if (!stick) return;
        const float v = AxisValue(e.caxis.value);
        switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: SetSplitAxis(stick->device, "leftStick/left", "leftStick/right", v); break;
            // SDL's y grows downwards.
            case SDL_CONTROLLER_AXIS_LEFTY: SetSplitAxis(stick->device, "leftStick/up", "leftStick/down", v); break;
            // A trigger has one direction, so anything below zero counts as not pulled.
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: InputFeed::SetValue(stick->device, "leftTrigger", std::max(v, 0.0f)); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: InputFeed::SetValue(stick->device, "rightTrigger", std::max(v, 0.0f)); break;
            default: break;
        }
        return;
    }
    const Stick* stick = FindStick(s, e.cbutton.which);
    const std::string_view control = sdl::ControllerButtonControl(e.cbutton.button);
    if (!stick || control.empty()) return;
    e.type == SDL_CONTROLLERBUTTONDOWN ? InputFeed::Press(stick->device, control)
                                       : InputFeed::Release(stick->device, control);
}

void HandleJoystick(BackendState& s, const SDL_Event& e) {
    // Axis and button events keep the instance id in different members of the union, so the type
    // decides which one to read.
    const Stick* stick = FindStick(s, e.type == SDL_JOYAXISMOTION ? e.jaxis.which : e.jbutton.which);
    if (!stick || stick->controller) return;  // controllers report through their mapping
    if (e.type == SDL_JOYAXISMOTION) {
        const float v = AxisValue(e.jaxis.value);
        // Axis 0 is taken as sideways and 1 as up and down, with negative values pointing up;
        // further axes are ignored.
        if (e.jaxis.axis == 0) SetSplitAxis(stick->device, "stick/left", "stick/right", v);
        if (e.jaxis.axis == 1) SetSplitAxis(stick->device, "stick/up", "stick/down", v);
        return;
    }
    const std::string_view control = sdl::JoystickButtonControl(e.jbutton.button);
    if (control.empty()) return;
    e.type == SDL_JOYBUTTONDOWN ? InputFeed::Press(stick->device, control) : InputFeed::Release(stick->device, control);
}

void HandleWindow(BackendState& s, const SDL_WindowEvent& w) {
    switch (w.event) {
        // SDL sends this for changes made by the program as well as by the user, so switching to
        // fullscreen comes through here too.
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: LetGoOfEverything(s); break;
        // Only the mouse pointer is lost; keys stay held, because the window can still have the
        // focus.
        case SDL_WINDOWEVENT_LEAVE: ui::EventSystem::PointerLost(ui::kMousePointer); break;
        case SDL_WINDOWEVENT_CLOSE: s.quit = true; break;
        default: break;
    }
}

void Handle(BackendState& s, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: s.quit = true; break;
        case SDL_WINDOWEVENT: HandleWindow(s, e.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(s, e.key, e.type == SDL_KEYDOWN); break;
        case SDL_MOUSEMOTION: {
            // Touches also arrive as mouse events; the finger events already told them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 p = PointerPixel(e.motion.x, e.motion.y);
            InputFeed::MovePointer(s.mouse, "position", p);
            ui::EventSystem::PointerMoved(ui::kMousePointer, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (const std::string_view control = sdl::MouseButtonControl(e.button.button); !control.empty()) {
                down ? InputFeed::Press(s.mouse, control) : InputFeed::Release(s.mouse, control);
            }
            // The event system hears of the left button alone, while the feed above gets every
            // button that has a name.
            if (e.button.button == SDL_BUTTON_LEFT) {
                const Vector2 p = PointerPixel(e.button.x, e.button.y);
                down ? ui::EventSystem::PointerPressed(ui::kMousePointer, p)
                     : ui::EventSystem::PointerReleased(ui::kMousePointer, p);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(s, e.tfinger); break;
        // For a device that was added, `which` is an index into SDL's current list; for one that
        // was removed, it is the instance id. That is why Plug and Unplug take different numbers.
        case SDL_CONTROLLERDEVICEADDED: Plug(s, e.cdevice.which, true); break;
        case SDL_JOYDEVICEADDED: Plug(s, e.jdevice.which, false); break;
        case SDL_CONTROLLERDEVICEREMOVED: Unplug(s, e.cdevice.which); break;
        case SDL_JOYDEVICEREMOVED: Unplug(s, e.jdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandleController(s, e); break;
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: HandleJoystick(s, e); break;
        default: break;
    }
}

}  // namespace

// Calling it again while started changes nothing and returns true. The state is stored last, so
// after a failure the backend still counts as not started and Start can be tried again.
bool SdlInput::Start() {
    if (State()) return true;
    if (!sdl::Open()) return false;
    if (sdl::Calls().InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("Input: SDL's devices do not start (") + sdl::Calls().GetError() + ")");
        return false;
    }
    auto s = std::make_unique<BackendState>();
    s->keyboard = InputFeed::Connect(DeviceKind::Keyboard, "keyboard");
    s->mouse = InputFeed::Connect(DeviceKind::Mouse, "mouse");
    // No gamepad is opened here: SDL announces those already plugged in as added devices, and Pump
    // picks them up.
    s->touch = InputFeed::Connect(DeviceKind::Touchscreen, "touchscreen");
    MenuInput::Start();  // the "UI" map drives the event system
    State() = std::move(s);
    return true;
}

void SdlInput::Stop() {
    if (!State()) return;
    BackendState& s = *State();
    // The feed may have forgotten its devices already (a reset at shutdown): nothing to tell it.
    const auto disconnect = [](int device) {
        if (InputFeed::IsConnected(device)) InputFeed::Disconnect(device);
    };
    // The devices are closed while SDL's subsystems still run; QuitSubSystem has to stay last.
    for (Stick& stick : s.sticks) {
        disconnect(stick.device);
        stick.controller ? sdl::Calls().GameControllerClose(stick.controller) : sdl::Calls().JoystickClose(stick.joystick);
    }
    for (int device : {s.keyboard, s.mouse, s.touch}) disconnect(device);
    // Ends the life of what `s` refers to, so nothing below may use it.
    State().reset();
    MenuInput::Stop();
    sdl::Calls().QuitSubSystem(kSubsystems);
}

void SdlInput::Pump() {
    // Before Start and after Stop this leaves SDL's queue untouched.
    if (!State()) return;
    SDL_Event e;
    while (sdl::Calls().PollEvent(&e)) Handle(*State(), e);
}

// Once a quit is asked for, the answer stays true until Stop drops the state; without a state it
// is false.
bool SdlInput::QuitRequested() { return State() && State()->quit; }

}  // namespace engine

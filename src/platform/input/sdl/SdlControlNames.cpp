/*
 * Maps SDL's key codes and button numbers to the control names that InputFeed takes, by table or
 * by switch, without keeping any state. The results view string literals, so a caller may hold on
 * to them. An empty view means there is no such control, and SdlInput drops the press.
 */
#include "platform/input/sdl/SdlControlNames.h"

#include <array>

namespace engine::sdl {

// Letters and digits are found by their distance from the first one: SDLK_c is 2 past SDLK_a and
// gives "c". This works because SDL's codes for them are the consecutive ASCII characters.
std::string_view KeyControl(SDL_Keycode key) {
    static constexpr std::string_view kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
    switch (key) {
        case SDLK_SPACE: return "space";
        case SDLK_RETURN:
        // Both Enter keys share one name, so code behind this function cannot tell them apart.
        case SDLK_KP_ENTER: return "enter";
        case SDLK_ESCAPE: return "escape";
        case SDLK_AC_BACK: return "back";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_TAB: return "tab";
        case SDLK_UP: return "upArrow";
        case SDLK_DOWN: return "downArrow";
        case SDLK_LEFT: return "leftArrow";
        case SDLK_RIGHT: return "rightArrow";
        case SDLK_LSHIFT: return "leftShift";
        case SDLK_RSHIFT: return "rightShift";
        case SDLK_LCTRL: return "leftCtrl";
        case SDLK_RCTRL: return "rightCtrl";
        case SDLK_LALT: return "leftAlt";
        case SDLK_RALT: return "rightAlt";
        default: return {};
    }
}

// The four face buttons are named by where they sit, not by their letter: A is the south one.
std::string_view ControllerButtonControl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_BACK: return "select";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
        // Pressing the stick in has a name of its own, apart from the "leftStick/..." directions
        // that the axes report.
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
        default: return {};
    }
}

std::string_view MouseButtonControl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "leftButton";
        case SDL_BUTTON_RIGHT: return "rightButton";
        case SDL_BUTTON_MIDDLE: return "middleButton";
        default: return {};
    }
}

// Button 0 gives "trigger", which PlayerInput binds to Jump; button 3 gives "button4", and from 4
// on the result is empty.
std::string_view JoystickButtonControl(Uint8 button) {
    static constexpr std::array<std::string_view, 4> kButtons{"trigger", "button2", "button3", "button4"};
    return button < kButtons.size() ? kButtons[button] : std::string_view{};
}

}  // namespace engine::sdl

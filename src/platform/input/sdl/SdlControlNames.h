#pragma once

#include <string_view>

#include <SDL.h>

namespace engine::sdl {

// The control names of InputFeed for SDL's keys and controller parts; empty for parts the
// game has no control for.
std::string_view KeyControl(SDL_Keycode key);
std::string_view ControllerButtonControl(Uint8 button);
std::string_view MouseButtonControl(Uint8 button);
std::string_view JoystickButtonControl(Uint8 button);

}  // namespace engine::sdl

/*
 * Describes the SDL functions in a single list and generates the table of pointers from it. The
 * list is a macro that applies its argument X to each name, written without the SDL_ prefix; the
 * struct below expands it into members, and the loader expands it again to look each one up. To
 * use another SDL function, add its name to the list and both follow. Each entry is a requirement,
 * though: a library lacking one makes Open return false. Callers check Open first, then call
 * through the table, as in Calls().PollEvent(&event).
 */
#pragma once

#include <SDL.h>

namespace engine::sdl {

// The SDL calls the engine makes. SDL and the forty libraries it brings (X11, Wayland, sound
// servers) are opened only when a window or a controller is first needed, so a headless run
// starts without them.
#define WISPRUN_SDL_FUNCTIONS(X)                                                                  \
    X(GetError)                                                                                   \
    X(SetHintWithPriority)                                                                        \
    X(InitSubSystem)                                                                              \
    X(QuitSubSystem)                                                                              \
    X(GetCurrentVideoDriver)                                                                      \
    X(CreateWindow)                                                                               \
    X(DestroyWindow)                                                                              \
    X(GetWindowSize)                                                                              \
    X(SetWindowSize)                                                                              \
    X(SetWindowFullscreen)                                                                        \
    X(SetWindowTitle)                                                                             \
    X(GL_LoadLibrary)                                                                             \
    X(GL_GetProcAddress)                                                                          \
    X(GL_SetAttribute)                                                                            \
    X(GL_CreateContext)                                                                           \
    X(GL_DeleteContext)                                                                           \
    X(GL_SetSwapInterval)                                                                         \
    X(GL_SwapWindow)                                                                              \
    X(GL_GetDrawableSize)                                                                         \
    X(PollEvent)                                                                                  \
    X(GetNumTouchDevices)                                                                         \
    X(IsGameController)                                                                           \
    X(GameControllerOpen)                                                                         \
    X(GameControllerClose)                                                                        \
    X(GameControllerName)                                                                         \
    X(GameControllerGetJoystick)                                                                  \
    X(JoystickOpen)                                                                               \
    X(JoystickClose)                                                                              \
    X(JoystickName)                                                                               \
    X(JoystickInstanceID)

// One pointer for each listed function, null until Open has filled it. A member has the name
// without its prefix, so GL_SwapWindow stands for SDL_GL_SwapWindow.
struct Library {
// X(PollEvent) becomes a member PollEvent of type decltype(&::SDL_PollEvent), so signatures come
// from SDL's own header and arguments are checked as in a direct call. The operand of decltype is
// not evaluated, so naming the function here does not require linking against SDL.
#define WISPRUN_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    WISPRUN_SDL_FUNCTIONS(WISPRUN_SDL_POINTER)
#undef WISPRUN_SDL_POINTER
};

// Opens SDL on the first call; false, with the reason logged once, when it cannot be opened.
[[nodiscard]] bool Open();
// The calls; only after Open() returned true.
[[nodiscard]] const Library& Calls();

}  // namespace engine::sdl

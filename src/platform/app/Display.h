#pragma once

#include "platform/app/CommandLine.h"

namespace engine {

// Opens what the launch asks to see: the window (at the --size asked for, else at the size and
// mode the player left it, from the settings store) with the renderer and the SDL input
// devices; with --headless only an offscreen renderer of the --size picture, and only when a
// screenshot is wanted. Notes a touch device when --touch asks to act as one, or when SDL
// reports one and no input script plays. Failures are logged and the game runs on without
// drawing.
void OpenDisplay(const LaunchOptions& options);

// Remembers the window's size and mode in the settings store (unless --size chose them for this
// run). Called while the store is still open, before the engine's state is reset.
void SaveDisplaySettings();

// Closes the window, the renderer and the input devices.
void CloseDisplay();

}  // namespace engine

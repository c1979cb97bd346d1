#pragma once

#include "platform/app/CommandLine.h"

namespace engine {

// Opens what the launch asks to see: the window (at the size and mode the player left it,
// from the settings store) with the renderer and the SDL input devices; with --headless only
// an offscreen renderer, and only when a screenshot is wanted. Failures are logged and the
// game runs on without drawing.
void OpenDisplay(const LaunchOptions& options);

// Remembers the window's size and mode in the settings store and closes everything.
void CloseDisplay();

}  // namespace engine

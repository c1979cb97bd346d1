#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/WindowSettings.h"

namespace engine {

// The one game window with its OpenGL 3.3 core context. Without a display (neither DISPLAY nor
// WAYLAND_DISPLAY set) or when asked to stay hidden, SDL's offscreen driver gives the context
// and nothing shows. Failures are logged; the game then goes on without drawing.
class Window {
public:
    // `visible` false asks for the offscreen driver even when a display exists. The first open
    // chooses the video driver for the whole run.
    static bool Open(const WindowSettings& settings, bool visible);
    static void Close();
    [[nodiscard]] static bool IsOpen();
    // True when frames go to a real window that a person sees.
    [[nodiscard]] static bool IsVisible();

    // Drawable pixels (window points times the display density).
    [[nodiscard]] static Vector2 DrawableSize();
    // Drawable pixels per window point, for mouse positions on dense screens.
    [[nodiscard]] static Vector2 PixelsPerPoint();

    static void ToggleFullscreen();
    // Sets the size outside fullscreen, in window points (sides below the minimum are raised);
    // in fullscreen it is the size kept for leaving it.
    static void Resize(int width, int height);
    // The title bar's text ("Wisprun" until set).
    static void SetTitle(const std::string& title);
    // Size and mode to remember; the size kept is the last one outside fullscreen.
    [[nodiscard]] static WindowSettings Settings();
    // The window system resized the window.
    static void NoteResized();

    // Shows the default framebuffer's frame.
    static void Present();
};

}  // namespace engine

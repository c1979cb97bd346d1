#pragma once

namespace engine {

// The SDL backend of the input layer: keyboard, mouse, touch, game controllers (SDL's built-in
// mapping database, plugged and unplugged at any time) and other joysticks become InputFeed
// reports; pointers and menu navigation go to the interface's event system; window events
// resize the screen, and losing focus lets go of everything held. F3 toggles the frame-time
// overlay, F11 and Alt+Enter fullscreen.
class SdlInput {
public:
    // Controllers already plugged in arrive with the first Pump.
    static bool Start();
    static void Stop();

    // Handles every waiting SDL event; call before a frame runs.
    static void Pump();
    // The window was closed or the system asked the game to quit.
    [[nodiscard]] static bool QuitRequested();
};

}  // namespace engine

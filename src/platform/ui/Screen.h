#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine::ui {

// The drawable area in pixels, set by the window backend. Interface coordinates start at the
// lower-left corner with y up, the way the renderer draws.
// Pixels at each edge that the device keeps for itself (a notch, rounded corners, a home bar).
struct Insets {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

class Screen {
public:
    static constexpr Vector2 kHeadlessSize{1280, 720};

    static Vector2 Size();
    // Negative or non-finite sizes read as zero: a minimised window has no area.
    static void SetSize(Vector2 pixels);
    // How many times the size has changed: layouts that depend on the screen's shape alone
    // redo their work when it moves, and not for every rectangle the interface moves.
    [[nodiscard]] static std::uint64_t Changes();

    // Where controls may go: no desktop window reports insets, so this is zero everywhere for
    // now; a build for a device that does fills it here, and every control placed inside it
    // follows.
    [[nodiscard]] static Insets SafeAreaInsets() { return {}; }

    // Window systems count from the top-left corner with y down.
    static Vector2 FromTopLeft(Vector2 pixel) { return {pixel.x, Size().y - pixel.y}; }
};

}  // namespace engine::ui

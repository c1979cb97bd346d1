#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine::ui {

// The drawable area in pixels, set by the window backend. Interface coordinates start at the
// lower-left corner with y up, the way the renderer draws.
class Screen {
public:
    static constexpr Vector2 kHeadlessSize{1280, 720};

    static Vector2 Size();
    // Negative or non-finite sizes read as zero: a minimised window has no area.
    static void SetSize(Vector2 pixels);
    // How many times the size has changed: layouts that depend on the screen's shape alone
    // redo their work when it moves, and not for every rectangle the interface moves.
    [[nodiscard]] static std::uint64_t Changes();

    // Window systems count from the top-left corner with y down.
    static Vector2 FromTopLeft(Vector2 pixel) { return {pixel.x, Size().y - pixel.y}; }
};

}  // namespace engine::ui

#pragma once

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

    // Window systems count from the top-left corner with y down.
    static Vector2 FromTopLeft(Vector2 pixel) { return {pixel.x, Size().y - pixel.y}; }
};

}  // namespace engine::ui

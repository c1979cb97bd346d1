#pragma once

#include "platform/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: lower-left corner and size, y pointing up.
struct Bounds {
    Vector2 min;
    Vector2 size;

    [[nodiscard]] constexpr Vector2 Max() const { return min + size; }
    [[nodiscard]] constexpr Vector2 Center() const { return min + size * 0.5f; }
    // Half-open, so two elements sharing an edge never both claim a point on it. An empty
    // rectangle contains nothing, and nothing contains a non-finite point.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine::ui

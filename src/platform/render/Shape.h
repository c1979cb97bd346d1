#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// Shapes the shape shader draws from signed distances, so edges stay crisp at any size.
// A wedge is the right triangle under the diagonal from the lower-left to the upper-right
// corner (a slope rising to the right; a negative x scale mirrors it).
enum class ShapeKind : std::uint8_t { RoundedBox, Circle, Capsule, Wedge };

// How one shape looks: filled with a vertical gradient from `bottom` to `top`, a rim light
// along its inner edge and a soft glow spilling `glow` units outside it.
struct ShapeStyle {
    ShapeKind kind = ShapeKind::RoundedBox;
    Vector2 size{1, 1};  // local units before the transform's scale
    float cornerRadius = 0;
    Color bottom = Color::White();
    Color top = Color::White();
    float rim = 0;   // 0..1
    float glow = 0;  // units
};

// A shape placed in the world: centre, the directions of its local x and y (scaled signs
// included) and its half size in world units.
struct PlacedShape {
    Vector3 center;
    Vector3 axisX{1, 0, 0};
    Vector3 axisY{0, 1, 0};
    Vector2 half{0.5f, 0.5f};
    ShapeKind kind = ShapeKind::RoundedBox;
    float cornerRadius = 0;
    Color bottom = Color::White();
    Color top = Color::White();
    float rim = 0;
    float glow = 0;
};

}  // namespace engine

#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

using Triangle2 = std::array<Vector2, 3>;

// Splits a simple polygon, in either winding, into counter-clockwise triangles by ear
// clipping. False, with `triangles` empty, when the polygon has fewer than three corners, no
// area or crossing edges.
bool Triangulate(std::span<const Vector2> polygon, std::vector<Triangle2>& triangles);

}  // namespace engine

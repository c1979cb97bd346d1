#pragma once

#include "platform/render/Shape.h"

namespace engine {

class Transform;

// A shape style placed by a transform: its position, rotation and scale (a negative scale
// mirrors the shape).
PlacedShape Place(const ShapeStyle& style, const Transform& transform, Vector2 offset = {});

}  // namespace engine

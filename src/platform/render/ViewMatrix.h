#pragma once

#include <array>

#include "platform/core/Math.h"

namespace engine {

class Camera;

// Column-major 4x4 matrix as GL reads it.
using Matrix4 = std::array<float, 16>;

// World to clip space for a camera drawing onto a target of the given shape; it agrees with
// Camera::ProjectToScreen, so the game's projections land where things are drawn.
Matrix4 ViewProjection(const Camera& camera, float aspect);

// Pixels (origin lower-left) to clip space.
Matrix4 PixelProjection(Vector2 size);

}  // namespace engine

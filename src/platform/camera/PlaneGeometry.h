#pragma once

#include <span>

#include "platform/core/Math.h"

// Small geometry of the play plane used by the camera's confiner.
namespace engine::plane {

struct Segment {
    Vector2 a, b;
};

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counter-clockwise corners.
float SignedArea(std::span<const Vector2> polygon);
// Even-odd rule; a point on an edge may fall either way.
bool Contains(std::span<const Vector2> polygon, Vector2 point);
Vector2 ClosestPointOnSegment(Segment segment, Vector2 point);
// True when the two closed segments share a point.
bool SegmentsTouch(Segment s, Segment t);
// No two edges touch except neighbours at their shared corner.
bool IsSimple(std::span<const Vector2> polygon);

}  // namespace engine::plane

/*
 * Provides the polygon and segment tests behind the camera bounds. Corners form a closed loop: the
 * last one joins the first, so callers need not repeat it.
 */
#include "platform/camera/PlaneGeometry.h"

#include <algorithm>
#include <cstddef>

namespace engine::plane {

float SignedArea(std::span<const Vector2> polygon) {
    float twice = 0.0f;
    // The unit square from (0,0) counter-clockwise adds 0, 1, 1 and 0, which halves to an area of
    // 1.
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) twice += Cross(polygon[i], polygon[(i + 1) % n]);
    return twice * 0.5f;
}

bool Contains(std::span<const Vector2> polygon, Vector2 point) {
    bool inside = false;
    for (std::size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        // The strict comparison on both ends counts a corner level with the point for one side
        // only. It also skips level edges, so the division below never meets a zero height.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

Vector2 ClosestPointOnSegment(Segment segment, Vector2 point) {
    const Vector2 along = segment.b - segment.a;
    const float lengthSquared = Dot(along, along);
    // A segment of no length would divide by zero below.
    if (lengthSquared <= 0.0f) return segment.a;
    const float t = std::clamp(Dot(point - segment.a, along) / lengthSquared, 0.0f, 1.0f);
    return segment.a + along * t;
}

namespace {

// -1, 0 or 1: on which side of the line through a and b the point lies.
int Side(Vector2 a, Vector2 b, Vector2 p) {
    const float c = Cross(b - a, p - a);
    return (c > 0.0f) - (c < 0.0f);
}

// Only a box test, so p must already be known to lie on the line through s.
bool OnSegment(Segment s, Vector2 p) {
    return std::min(s.a.x, s.b.x) <= p.x && p.x <= std::max(s.a.x, s.b.x) && std::min(s.a.y, s.b.y) <= p.y &&
           p.y <= std::max(s.a.y, s.b.y);
}

}  // namespace

bool SegmentsTouch(Segment s, Segment t) {
    const int d1 = Side(t.a, t.b, s.a), d2 = Side(t.a, t.b, s.b);
    const int d3 = Side(s.a, s.b, t.a), d4 = Side(s.a, s.b, t.b);
    // Each segment's ends lie strictly on opposite sides of the other: a proper crossing. Zeros
    // are left to the tests below, which catch touching ends and overlap along one line.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(t, s.a)) || (d2 == 0 && OnSegment(t, s.b)) || (d3 == 0 && OnSegment(s, t.a)) ||
           (d4 == 0 && OnSegment(s, t.b));
}

bool IsSimple(std::span<const Vector2> polygon) {
    const std::size_t n = polygon.size();
    auto edge = [&](std::size_t i) { return Segment{polygon[i], polygon[(i + 1) % n]}; };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) {
                // Neighbours may only share their corner: folding back onto each other is a touch.
                const Vector2 shared = j == i + 1 ? polygon[j] : polygon[i];
                const Vector2 p = j == i + 1 ? polygon[i] : polygon[(i + 1) % n];
                const Vector2 q = j == i + 1 ? polygon[(j + 1) % n] : polygon[j];
                // A positive dot product means both edges leave the corner the same way. For
                // (0,0), (2,0), (1,0) it is 2, a fold; a straight continuation gives a negative
                // value and passes.
                if (Side(p, shared, q) == 0 && Dot(p - shared, q - shared) > 0.0f) return false;
                continue;
            }
            if (SegmentsTouch(edge(i), edge(j))) return false;
        }
    }
    return true;
}

}  // namespace engine::plane

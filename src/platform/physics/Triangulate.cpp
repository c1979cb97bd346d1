/*
 * Cuts a simple polygon into triangles by ear clipping. Input with too few corners, no area or
 * crossing edges is refused; the rest becomes a ring of indices in counter-clockwise order, from
 * which corners are cut until three remain. The triangles come out counter-clockwise whatever the
 * input's winding.
 */
#include "platform/physics/Triangulate.h"

#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle, positive for a left turn: (0, 0), (1, 0), (0, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(std::span<const Vector2> p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // The signs are strict, so segments that merely touch or overlap along a line do not count as
    // crossing.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool EdgesCross(std::span<const Vector2> p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starts two edges on, because neighbouring edges share a corner.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool InsideOrOn(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Expects a, b, c counter-clockwise. A point on the border counts as inside and so blocks an
    // ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

bool Triangulate(std::span<const Vector2> polygon, std::vector<Triangle2>& triangles) {
    triangles.clear();
    const float area = SignedArea(polygon);
    if (polygon.size() < 3 || !std::isfinite(area) || std::fabs(area) < 1e-9f || EdgesCross(polygon)) return false;

    std::vector<std::size_t> ring(polygon.size());
    // Four clockwise corners are walked as 3, 2, 1, 0, so a positive turn below means a convex
    // corner.
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = area > 0 ? i : ring.size() - 1 - i;

    std::size_t misses = 0;
    std::size_t at = 0;
    while (ring.size() > 3) {
        // Misses are counted since the last cut; once they exceed the ring's size, a full lap has
        // found nothing to cut and the loop would never end.
        if (misses > ring.size()) {
            triangles.clear();
            return false;
        }
        const std::size_t n = ring.size();
        const std::size_t ia = ring[(at + n - 1) % n], ib = ring[at % n], ic = ring[(at + 1) % n];
        const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        const float turn = Cross(a, b, c);
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const std::size_t other = ring[k];
            if (other == ia || other == ib || other == ic) continue;
            ear = !InsideOrOn(polygon[other], a, b, c);
        }
        // A corner on a straight run adds no area: drop it without a triangle.
        if (ear || std::fabs(turn) <= 1e-9f * std::fabs(area)) {
            if (ear) triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at % n));
            misses = 0;
        } else {
            ++at;
            ++misses;
        }
    }
    const Vector2 a = polygon[ring[0]], b = polygon[ring[1]], c = polygon[ring[2]];
    // The last three corners may lie on one line and then add nothing.
    if (Cross(a, b, c) > 0) triangles.push_back({a, b, c});
    return !triangles.empty();
}

}  // namespace engine

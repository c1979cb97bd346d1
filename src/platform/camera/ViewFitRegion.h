#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/camera/PlaneGeometry.h"

namespace engine {

// The centres at which a rectangle (any rotation) lies wholly inside a polygon, convex or not.
//
// The rectangle at centre c fits exactly when c is inside the polygon and no polygon edge
// reaches into the rectangle's interior. An edge reaches into it exactly when c is inside
// the edge swept by the rectangle: the convex hull of the rectangle placed at the edge's two
// ends. So the region is the polygon less the union of those swept hulls, which works the same
// for concave corners, where neighbouring hulls overlap. Its border is made of the pieces of
// hull edges that lie inside the polygon and inside no other hull; the nearest fitting centre to
// any point outside the region is the nearest point on those pieces.
class ViewFitRegion {
public:
    // `corners` are the rectangle's four corners around its centre, in order.
    void Build(std::span<const Vector2> polygon, const std::array<Vector2, 4>& corners);
    // No centre fits: the rectangle is too large for the polygon.
    [[nodiscard]] bool IsEmpty() const { return border_.empty(); }
    [[nodiscard]] bool Fits(Vector2 centre) const;
    // `centre` when it fits, else the nearest centre that does (`centre` when none does).
    [[nodiscard]] Vector2 Nearest(Vector2 centre) const;

private:
    // A convex polygon, counter-clockwise, with each edge's inward normal and offset.
    struct Hull {
        std::array<Vector2, 8> corners;
        std::array<Vector2, 8> inward;
        std::array<float, 8> offset;
        int count = 0;
        Vector2 low, high;  // the corners' box
        [[nodiscard]] bool StrictlyContains(Vector2 p) const;
    };
    static Hull Sweep(Vector2 a, Vector2 b, const std::array<Vector2, 4>& corners);
    // Replaces `pieces` with what lies outside the hull's interior.
    void CutAway(const Hull& hull, std::vector<plane::Segment>& pieces);

    std::vector<Vector2> polygon_;
    std::vector<Hull> hulls_;
    std::vector<std::size_t> byLeft_;  // hull indices by their boxes' left sides
    std::vector<plane::Segment> border_;
    std::vector<plane::Segment> pieces_;  // scratch, kept for its capacity
    std::vector<plane::Segment> cut_;     // scratch, kept for its capacity
};

}  // namespace engine

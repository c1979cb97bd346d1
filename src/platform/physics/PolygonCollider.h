#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Triangulate.h"

namespace engine {

// A flat polygon in the object's x-y coordinates with a depth along z, filled (a trigger
// reports what is inside, not only what crosses its edges). Also the camera's bounds.
class PolygonCollider : public Collider {
public:
    [[nodiscard]] const std::vector<Vector2>& Points() const { return points_; }
    // A simple polygon of three or more corners in either winding; anything else is refused
    // with a logged error and the old points stay.
    void SetPoints(std::vector<Vector2> points);
    [[nodiscard]] float Depth() const { return depth_; }
    void SetDepth(float depth);

    // The corners placed as physics places them (position, scale, rotation about z).
    [[nodiscard]] const std::vector<Vector2>& WorldPoints() const;

protected:
    void Describe(const ShapeFrame& frame, ShapeSink& sink) const override;
    [[nodiscard]] float LocalCentreZ() const override { return 0; }
    [[nodiscard]] float HalfDepthAtScale(Vector3 scale) const override;

private:
    std::vector<Vector2> points_;
    std::vector<Triangle2> triangles_;
    float depth_ = 1;
    mutable std::vector<Vector2> worldPoints_;
    mutable std::uint32_t worldSerial_ = 0;
    mutable bool worldKnown_ = false;
};

}  // namespace engine

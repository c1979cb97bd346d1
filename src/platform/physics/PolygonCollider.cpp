/*
 * Cuts the corners into triangles once, when the points are set, and hands those triangles to
 * physics through Describe. World corners are worked out on demand and cached against the
 * transform's change serial. New points drop that cache, while a new depth leaves it alone because
 * it only matters along z.
 */
#include "platform/physics/PolygonCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
    std::vector<Triangle2> triangles;
    if (!Triangulate(points, triangles)) {
        Log::Error("PolygonCollider on \"" + Object().Name() +
                   "\": points must form a simple polygon of three or more corners with an area");
        return;
    }
    points_ = std::move(points);
    triangles_ = std::move(triangles);
    // The serial only tells of transform changes, so new points must drop the cache themselves.
    worldKnown_ = false;
    ShapeChanged();
}

void PolygonCollider::SetDepth(float depth) {
    if (!(depth > 0) || !std::isfinite(depth)) {
        Log::Error("PolygonCollider on \"" + Object().Name() + "\": depth must be positive and finite");
        return;
    }
    depth_ = depth;
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider::WorldPoints() const {
    const Transform& transform = GetTransform();
    if (worldKnown_ && worldSerial_ == transform.ChangeSerial()) return worldPoints_;
    const Vector3 scale = transform.LossyScale();
    const ShapeFrame frame{PlanePose::Of(transform), {scale.x, scale.y}};
    worldPoints_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) worldPoints_[i] = frame.Map(points_[i]);
    worldSerial_ = transform.ChangeSerial();
    worldKnown_ = true;
    return worldPoints_;
}

void PolygonCollider::Describe(const ShapeFrame& frame, ShapeSink& sink) const {
    for (const Triangle2& t : triangles_) sink.Triangle(frame.Map(t[0]), frame.Map(t[1]), frame.Map(t[2]));
}

// The sign of a mirrored scale is dropped: a depth of 3 at a z scale of -2 gives 3.
float PolygonCollider::HalfDepthAtScale(Vector3 scale) const { return depth_ * std::fabs(scale.z) / 2; }

}  // namespace engine

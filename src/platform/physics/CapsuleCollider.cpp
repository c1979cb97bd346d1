/*
 * Describes a capsule to the sink as up to two circles and a box, scaled by the object, and
 * refuses dimensions that are not positive and finite.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

bool CapsuleCollider::CheckPositive(float value, const char* what) const {
    if (value > 0 && std::isfinite(value)) return true;
    Log::Error("CapsuleCollider on \"" + Object().Name() + "\": " + what + " must be positive and finite");
    return false;
}

void CapsuleCollider::SetCentre(Vector3 centre) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
        Log::Error("CapsuleCollider on \"" + Object().Name() + "\": centre must be finite");
        return;
    }
    centre_ = centre;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!CheckPositive(radius, "radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!CheckPositive(height, "height")) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::Describe(const ShapeFrame& frame, ShapeSink& sink) const {
    const float radius = radius_ * std::fabs(frame.scale.x);
    // Never below the radius, so reach cannot go negative. Radius 0.5 and height 2 at scale 1 give
    // 1 and a reach of 0.5; height 0.6 gives 0.5 and a reach of 0.
    const float halfHeight = std::max(height_ * std::fabs(frame.scale.y) / 2, radius);
    const float reach = halfHeight - radius;  // centre to each circle's centre
    const Vector2 centre = frame.Map({centre_.x, centre_.y});
    // The capsule's long axis as a unit vector: (0, 1) turned by the angle.
    const Vector2 up{-std::sin(frame.pose.angle), std::cos(frame.pose.angle)};
    sink.Circle(centre + up * reach, radius);
    // With no reach both circles would coincide and the box would have no height.
    if (reach <= 0) return;
    sink.Circle(centre - up * reach, radius);
    sink.Box(centre, {radius, reach}, frame.pose.angle);
}

float CapsuleCollider::HalfDepthAtScale(Vector3 scale) const { return radius_ * std::fabs(scale.z); }

}  // namespace engine

/*
 * Checks new box dimensions before storing them, and hands the stored ones to the sink as a single
 * box in the frame that Collider's placement worked out.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void BoxCollider::SetCentre(Vector3 centre) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
        Log::Error("BoxCollider on \"" + Object().Name() + "\": centre must be finite");
        return;
    }
    centre_ = centre;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0) || !std::isfinite(size.SqrLength())) {
        Log::Error("BoxCollider on \"" + Object().Name() + "\": size must be positive and finite");
        return;
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Describe(const ShapeFrame& frame, ShapeSink& sink) const {
    // Mirrored objects have a negative scale: x scale -2 with size 3 still gives half size 3.
    const Vector2 half{std::fabs(frame.scale.x) * size_.x / 2, std::fabs(frame.scale.y) * size_.y / 2};
    sink.Box(frame.Map({centre_.x, centre_.y}), half, frame.pose.angle);
}

float BoxCollider::HalfDepthAtScale(Vector3 scale) const { return std::fabs(scale.z) * size_.z / 2; }

}  // namespace engine

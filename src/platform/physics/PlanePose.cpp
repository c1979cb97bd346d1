#include "platform/physics/PlanePose.h"

#include "platform/scene/Transform.h"

namespace engine {

PlanePose PlanePose::Of(const Transform& transform) {
    const Vector3 p = transform.Position();
    return {{p.x, p.y}, TwistOf(transform.Rotation())};
}

float PlanePose::TwistOf(Quaternion rotation) {
    if (rotation.z == 0 && rotation.w == 0) return 0;  // a half turn about x or y: no twist
    return 2.0f * std::atan2(rotation.z, rotation.w);
}

namespace {

// Below this a rebuilt or moved fixture would be indistinguishable; skipping it keeps moving
// bodies from rebuilding their shapes every step over rounding noise.
constexpr float kSameEpsilon = 1e-6f;

bool Near(float a, float b) { return std::fabs(a - b) <= kSameEpsilon; }

}  // namespace

bool PlanePose::SameAs(const PlanePose& o) const {
    return Near(position.x, o.position.x) && Near(position.y, o.position.y) &&
           Near(std::remainder(angle - o.angle, 2 * kPi), 0);
}

bool ShapeFrame::SameAs(const ShapeFrame& o) const {
    return pose.SameAs(o.pose) && Near(scale.x, o.scale.x) && Near(scale.y, o.scale.y);
}

}  // namespace engine

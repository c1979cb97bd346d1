#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace engine {

class Transform;

// A placement in the play plane: a point and an angle about z. Rotations about x and y are
// dropped on purpose: a level flipped about y must keep its colliders' footprints, so only
// the twist about z reaches physics.
struct PlanePose {
    Vector2 position;
    float angle = 0;  // radians

    static PlanePose Of(const Transform& transform);
    // The twist about z of a rotation, in radians.
    static float TwistOf(Quaternion rotation);

    [[nodiscard]] bool SameAs(const PlanePose& o) const;
    [[nodiscard]] bool IsFinite() const {
        return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle);
    }

    [[nodiscard]] Vector2 Apply(Vector2 local) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
    }
    [[nodiscard]] Vector2 Unapply(Vector2 world) const {
        const Vector2 d = world - position;
        const float c = std::cos(angle), s = std::sin(angle);
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
};

// Maps a collider's own coordinates into the frame its shapes are built in: scaled by the
// object's scale, then placed.
struct ShapeFrame {
    PlanePose pose;
    Vector2 scale{1, 1};

    [[nodiscard]] Vector2 Map(Vector2 local) const { return pose.Apply({local.x * scale.x, local.y * scale.y}); }
    [[nodiscard]] bool SameAs(const ShapeFrame& o) const;
};

}  // namespace engine

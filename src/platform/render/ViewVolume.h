#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/render/ViewMatrix.h"

namespace engine {

// The part of the world a camera shows, as the six planes that bound its clip space. Shapes
// wholly outside it cover no pixel, so they need not be drawn.
class ViewVolume {
public:
    explicit ViewVolume(const Matrix4& viewProjection);

    // False only when the quad with these corners lies entirely outside one of the planes.
    [[nodiscard]] bool Sees(const std::array<Vector3, 4>& corners) const;

private:
    struct Plane {
        Vector3 normal;  // unit length, pointing into the view
        float offset;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace engine

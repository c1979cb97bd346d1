/*
 * Turns a style and a transform into a world-space centre, two axes, half extents and scaled
 * lengths; the sign of the scale goes into the axes and its size into the extents.
 */
#include "platform/render/Placement.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace engine {

PlacedShape Place(const ShapeStyle& style, const Transform& transform, Vector2 offset) {
    const Vector3 scale = transform.LossyScale();
    const Quaternion rotation = transform.Rotation();
    PlacedShape s;
    s.center = transform.TransformPoint({offset.x, offset.y, 0});
    s.axisX = rotation * Vector3{scale.x < 0 ? -1.0f : 1.0f, 0, 0};
    s.axisY = rotation * Vector3{0, scale.y < 0 ? -1.0f : 1.0f, 0};
    s.half = {style.size.x * 0.5f * std::fabs(scale.x), style.size.y * 0.5f * std::fabs(scale.y)};
    // Radius and glow are single lengths, so uneven scale uses the smaller side: scale (2, -0.5)
    // gives 0.5.
    const float across = std::fmin(std::fabs(scale.x), std::fabs(scale.y));
    s.kind = style.kind;
    s.cornerRadius = style.cornerRadius * across;
    s.bottom = style.bottom;
    s.top = style.top;
    s.rim = style.rim;
    s.glow = style.glow * across;
    return s;
}

}  // namespace engine

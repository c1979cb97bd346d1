/*
 * Draws one shape at its object's transform. AppendTo places it afresh and tints its gradient,
 * while MayShowIn and ReachFrom work from the cached corners, glow included.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/Placement.h"
#include "platform/render/ShapeBatch.h"
#include "platform/render/ViewVolume.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void SpriteRenderer::AppendTo(ShapeBatch& batch) const {
    PlacedShape s = Place(style_, GetTransform());
    s.bottom = Times(s.bottom, color_);
    s.top = Times(s.top, color_);
    batch.Add(s);
}

const std::array<Vector3, 4>& SpriteRenderer::Corners() const {
    const Transform& t = GetTransform();
    // The serial tells whether the transform changed since the corners were placed; SetStyle
    // clears cornersKnown_ instead. Colour moves no corner, so SetColor leaves the cache alone.
    if (!cornersKnown_ || cornersSerial_ != t.ChangeSerial()) {
        corners_ = ShapeBatch::Corners(Place(style_, t));
        cornersSerial_ = t.ChangeSerial();
        cornersKnown_ = true;
    }
    return corners_;
}

bool SpriteRenderer::MayShowIn(const ViewVolume& view) const { return view.Sees(Corners()); }

// The distance to the farthest corner: a sphere of that radius round the point holds the whole
// quad.
std::optional<float> SpriteRenderer::ReachFrom(Vector3 point) const {
    float reach = 0;
    for (const Vector3& c : Corners()) reach = std::max(reach, Vector3::Distance(c, point));
    return reach;
}

}  // namespace engine

#include "platform/render/SpriteRenderer.h"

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

bool SpriteRenderer::MayShowIn(const ViewVolume& view) const {
    const Transform& t = GetTransform();
    if (!cornersKnown_ || cornersSerial_ != t.ChangeSerial()) {
        corners_ = ShapeBatch::Corners(Place(style_, t));
        cornersSerial_ = t.ChangeSerial();
        cornersKnown_ = true;
    }
    return view.Sees(corners_);
}

}  // namespace engine

#include "platform/render/SpriteRenderer.h"

#include "platform/render/Placement.h"
#include "platform/render/ShapeBatch.h"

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

}  // namespace engine

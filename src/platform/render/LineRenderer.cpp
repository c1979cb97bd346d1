/*
 * Turns a polyline into one batch segment per pair of neighbouring points, adding nothing for
 * fewer than two points or no width.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/ShapeBatch.h"
#include "platform/scene/Transform.h"

namespace engine {

void LineRenderer::SetPoint(std::size_t index, Vector3 point) {
    if (index < points_.size()) points_[index] = point;
}

void LineRenderer::AppendTo(ShapeBatch& batch) const {
    if (points_.size() < 2 || width_ <= 0) return;
    const Transform& t = GetTransform();
    auto at = [&](std::size_t i) { return worldSpace_ ? points_[i] : t.TransformPoint(points_[i]); };
    const float last = static_cast<float>(points_.size() - 1);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        // Each segment has one colour, taken at its middle: three points give 0.25 and 0.75.
        const float mid = (static_cast<float>(i) + 0.5f) / last;
        batch.AddSegment(at(i), at(i + 1), width_, Color::Lerp(start_, end_, mid), glow_);
    }
}

}  // namespace engine

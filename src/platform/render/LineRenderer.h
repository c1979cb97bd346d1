#pragma once

#include <vector>

#include "platform/render/Drawable.h"

namespace engine {

// A polyline of round-capped segments; the colour runs from the first point to the last.
class LineRenderer : public Drawable {
public:
    [[nodiscard]] const std::vector<Vector3>& Points() const { return points_; }
    void SetPoints(std::vector<Vector3> points) { points_ = std::move(points); }
    void SetPoint(std::size_t index, Vector3 point);
    // Points in world space, or in the object's space (moving with it).
    [[nodiscard]] bool UsesWorldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool world) { worldSpace_ = world; }

    [[nodiscard]] float Width() const { return width_; }
    void SetWidth(float width) { width_ = width > 0 ? width : 0.0f; }
    void SetColors(Color start, Color end) {
        start_ = start;
        end_ = end;
    }
    [[nodiscard]] float Glow() const { return glow_; }
    void SetGlow(float glow) { glow_ = glow > 0 ? glow : 0.0f; }

    void AppendTo(ShapeBatch& batch) const override;

private:
    std::vector<Vector3> points_;
    bool worldSpace_ = true;
    float width_ = 0.1f;
    float glow_ = 0;
    Color start_ = Color::White();
    Color end_ = Color::White();
};

}  // namespace engine

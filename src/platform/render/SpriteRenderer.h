#pragma once

#include <array>
#include <cstdint>

#include "platform/render/Drawable.h"
#include "platform/render/Shape.h"

namespace engine {

// A code-drawn sprite: one shape at its object's transform, tinted by its colour.
class SpriteRenderer : public Drawable {
public:
    [[nodiscard]] const ShapeStyle& Style() const { return style_; }
    void SetStyle(const ShapeStyle& style) {
        style_ = style;
        cornersKnown_ = false;
    }

    // The colour multiplies the style's gradient; its alpha fades the sprite.
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    void AppendTo(ShapeBatch& batch) const override;
    [[nodiscard]] bool MayShowIn(const ViewVolume& view) const override;
    [[nodiscard]] std::optional<float> ReachFrom(Vector3 point) const override;

private:
    [[nodiscard]] const std::array<Vector3, 4>& Corners() const;

    ShapeStyle style_;
    // The corners of the drawn quad, placed again only when the transform or the style changes:
    // most of a level stands still.
    mutable std::array<Vector3, 4> corners_{};
    mutable std::uint32_t cornersSerial_ = 0;
    mutable bool cornersKnown_ = false;
    Color color_ = Color::White();
};

}  // namespace engine

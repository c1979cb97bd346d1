#pragma once

#include "platform/render/Drawable.h"
#include "platform/render/Shape.h"

namespace engine {

// A code-drawn sprite: one shape at its object's transform, tinted by its colour.
class SpriteRenderer : public Drawable {
public:
    [[nodiscard]] const ShapeStyle& Style() const { return style_; }
    void SetStyle(const ShapeStyle& style) { style_ = style; }

    // The colour multiplies the style's gradient; its alpha fades the sprite.
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    void AppendTo(ShapeBatch& batch) const override;

private:
    ShapeStyle style_;
    Color color_ = Color::White();
};

}  // namespace engine

#pragma once

#include <string>
#include <utility>

#include "platform/ui/UiGraphic.h"

namespace engine::ui {

// How much of an image shows, for gauges: from the left edge, from the bottom edge, or
// clockwise from twelve o'clock.
enum class FillMethod { Whole, Horizontal, Vertical, Radial };

// A picture filling its rectangle: a named sprite or code-drawn shape that the renderer
// resolves, tinted, optionally only partly filled.
class Image : public UiGraphic {
public:
    Image() : UiGraphic(true) {}

    [[nodiscard]] const std::string& Shape() const { return shape_; }
    void SetShape(std::string shape) { shape_ = std::move(shape); }

    [[nodiscard]] FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod method) { fill_ = method; }
    // 0 shows nothing, 1 all of it; values outside are held to that range.
    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount > 0 ? math::Clamp01(amount) : 0.0f; }

private:
    std::string shape_;
    FillMethod fill_ = FillMethod::Whole;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui

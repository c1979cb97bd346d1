#pragma once

#include <string>
#include <utility>

#include "platform/ui/UiGraphic.h"

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A line of text placed in its rectangle. Labels do not catch pointers unless asked to.
class Text : public UiGraphic {
public:
    Text() : UiGraphic(false) {}

    [[nodiscard]] const std::string& Content() const { return content_; }
    void SetContent(std::string content) { content_ = std::move(content); }

    // In canvas units; never negative.
    [[nodiscard]] float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size > 0 ? size : 0.0f; }

    [[nodiscard]] HorizontalAlign Horizontal() const { return horizontal_; }
    [[nodiscard]] VerticalAlign Vertical() const { return vertical_; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

private:
    std::string content_;
    float fontSize_ = 32.0f;
    HorizontalAlign horizontal_ = HorizontalAlign::Center;
    VerticalAlign vertical_ = VerticalAlign::Middle;
};

}  // namespace engine::ui

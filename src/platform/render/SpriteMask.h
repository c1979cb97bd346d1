#pragma once

#include <vector>

#include "platform/render/Shape.h"
#include "platform/scene/Component.h"

namespace engine {

// A shape that is drawn into the stencil only: renderers marked visible inside a mask show
// only where some mask covers, those marked visible outside only where none does.
class SpriteMask : public Component {
public:
    [[nodiscard]] const ShapeStyle& Style() const { return style_; }
    void SetStyle(const ShapeStyle& style) { style_ = style; }

    static const std::vector<SpriteMask*>& Running();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ShapeStyle style_;
};

}  // namespace engine

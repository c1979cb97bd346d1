#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine::ui {

// Something the renderer draws inside its element's rectangle. Pointers hit only graphics that
// are marked as targets; a target with nothing to answer it still stops the pointer.
class UiGraphic : public Component {
public:
    [[nodiscard]] Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    [[nodiscard]] bool IsPointerTarget() const { return pointerTarget_; }
    void SetPointerTarget(bool target);

protected:
    explicit UiGraphic(bool pointerTarget) : pointerTarget_(pointerTarget) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_ = Color::White();
    bool pointerTarget_;
};

}  // namespace engine::ui

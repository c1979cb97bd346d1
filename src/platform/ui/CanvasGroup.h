#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine::ui {

// Fades and locks a whole subtree at once. Nested groups combine: alphas multiply, and the
// subtree is interactable or blocks pointers only if every group above says so.
class CanvasGroup : public Component {
public:
    [[nodiscard]] float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = math::Clamp01(alpha); }

    // Not interactable: pointers still stop here, but nothing below answers them or can be
    // selected.
    [[nodiscard]] bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);

    // Not blocking: pointers pass through the subtree to whatever lies behind it.
    [[nodiscard]] bool BlocksPointers() const { return blocksPointers_; }
    void SetBlocksPointers(bool blocks);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksPointers_ = true;
};

}  // namespace engine::ui

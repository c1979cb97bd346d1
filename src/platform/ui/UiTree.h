#pragma once

#include <optional>

#include "platform/core/CallbackRef.h"
#include "platform/ui/Bounds.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;

// What the canvas groups above an element make of it.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointers = true;

    [[nodiscard]] GroupEffect Under(const CanvasGroup& group) const;
};

struct UiVisit {
    SceneObject& object;
    const Canvas& root;
    GroupEffect effect;
    Bounds area;  // screen pixels: the object's rectangle, or its parent's when it has none
};

enum class UiOrder { BackToFront, FrontToBack };

// The shown interface: every object under a running root canvas whose object chain is active
// and whose nested canvases are on. Drawing order is canvas sort order, then hierarchy order
// (parents before children, siblings in order); the reverse is the order pointers meet them.
class UiTree {
public:
    // The visitor returns false to stop the walk. It may query anything (walks may nest) but
    // must not change the hierarchy, activation or sort orders.
    static void Visit(UiOrder order, CallbackRef<bool(const UiVisit&)> visitor);
    // The effect on one object, or nothing when it is not shown.
    static std::optional<GroupEffect> EffectOn(const SceneObject& object);
};

}  // namespace engine::ui

#include "platform/ui/UiTree.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

namespace {

bool SwitchedOff(const SceneObject& object) {
    const Canvas* canvas = object.Find<Canvas>();
    return canvas && !canvas->IsRunning();
}

GroupEffect Apply(GroupEffect effect, const SceneObject& object) {
    const CanvasGroup* group = object.Find<CanvasGroup>();
    return group && group->IsRunning() ? effect.Under(*group) : effect;
}

bool Walk(SceneObject& object, const Canvas& root, GroupEffect above, UiOrder order,
          CallbackRef<bool(const UiVisit&)> visitor) {
    if (!object.IsActiveInTree() || SwitchedOff(object)) return true;
    const GroupEffect effect = Apply(above, object);
    const auto& children = object.GetTransform().Children();
    if (order == UiOrder::BackToFront) {
        if (!visitor({object, root, effect})) return false;
        for (Transform* child : children) {
            if (!Walk(child->Object(), root, effect, order, visitor)) return false;
        }
        return true;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!Walk((*it)->Object(), root, effect, order, visitor)) return false;
    }
    return visitor({object, root, effect});
}

}  // namespace

GroupEffect GroupEffect::Under(const CanvasGroup& group) const {
    return {alpha * group.Alpha(), interactable && group.IsInteractable(), blocksPointers && group.BlocksPointers()};
}

void UiTree::Visit(UiOrder order, CallbackRef<bool(const UiVisit&)> visitor) {
    const auto& canvases = Canvas::InDrawingOrder();
    const std::size_t count = canvases.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = order == UiOrder::BackToFront ? k : count - 1 - k;
        Canvas& canvas = *canvases[i];
        if (!canvas.IsRoot()) continue;
        if (!Walk(canvas.Object(), canvas, {}, order, visitor)) return;
    }
}

std::optional<GroupEffect> UiTree::EffectOn(const SceneObject& object) {
    if (!object.IsActiveInTree()) return std::nullopt;
    GroupEffect effect;
    bool underCanvas = false;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const SceneObject& o = t->Object();
        if (SwitchedOff(o)) return std::nullopt;
        underCanvas = underCanvas || o.Find<Canvas>() != nullptr;
        effect = Apply(effect, o);
    }
    if (!underCanvas) return std::nullopt;
    return effect;
}

}  // namespace engine::ui

/*
 * Walks the shown objects under each root canvas in drawing order or its reverse, giving the
 * visitor each one's screen area and combined group effect. Walk carries both down the recursion,
 * while EffectOn answers for a single object by climbing its parents and computes no areas. In
 * both, an inactive object or a canvas that is not running hides everything below it.
 */
#include "platform/ui/UiTree.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRect.h"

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

// Areas are laid out on the way down, so a walk costs one step per object.
struct WalkContext {
    const Canvas& root;
    float scale;
    UiOrder order;
    CallbackRef<bool(const UiVisit&)> visitor;
};

Bounds AreaOf(const SceneObject& object, const WalkContext& walk, Bounds parent) {
    // The root canvas's own rectangle is passed over, as in UiRect::LocalArea.
    if (&object == &walk.root.Object()) return walk.root.CanvasArea();
    const UiRect* rect = object.Find<UiRect>();
    return rect ? rect->AreaWithin(parent) : parent;
}

// False means the visitor asked to stop and ends the walk at every level; a hidden subtree returns
// true so that its siblings are still visited.
bool Walk(SceneObject& object, const WalkContext& walk, GroupEffect above, Bounds parent) {
    if (!object.IsActiveInTree() || SwitchedOff(object)) return true;
    const GroupEffect effect = Apply(above, object);
    const Bounds local = AreaOf(object, walk, parent);
    const UiVisit visit{object, walk.root, effect, {local.min * walk.scale, local.size * walk.scale}};
    const auto& children = object.GetTransform().Children();
    if (walk.order == UiOrder::BackToFront) {
        if (!walk.visitor(visit)) return false;
        for (Transform* child : children) {
            if (!Walk(child->Object(), walk, effect, local)) return false;
        }
        return true;
    }
    // The exact reverse of the order above: last child first, and the parent after all its
    // children.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!Walk((*it)->Object(), walk, effect, local)) return false;
    }
    return walk.visitor(visit);
}

}  // namespace

// Alphas multiply, so 0.5 under 0.5 gives 0.25, while one group that locks or lets pointers
// through decides for everything below it.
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
        const WalkContext walk{canvas, canvas.Scale(), order, visitor};
        if (!Walk(canvas.Object(), walk, {}, {})) return;
    }
}

std::optional<GroupEffect> UiTree::EffectOn(const SceneObject& object) {
    if (!object.IsActiveInTree()) return std::nullopt;
    GroupEffect effect;
    bool underCanvas = false;
    // Climbing combines the groups in the opposite order to Walk, with the same outcome, since the
    // flags and the product do not depend on order.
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

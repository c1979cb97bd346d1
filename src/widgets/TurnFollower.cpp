/*
 * Places its element from the parent's up vector every late frame, with anchors and pivot centred
 * so that the offset counts from the parent's middle.
 */
#include "widgets/TurnFollower.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiRect.h"

namespace KivUI {

void TurnFollower::OnLateFrame() {
    const engine::Transform* parent = GetTransform().Parent();
    auto* rect = Object().Find<engine::ui::UiRect>();
    if (!parent || !rect) return;
    const engine::Vector3 up = parent->Up();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // With radius 50, an up of (0, 1) gives (0, 50) and an up of (-1, 0) gives (-50, 0).
    rect->SetAnchoredPosition({up.x * radius, up.y * radius});
}

}  // namespace KivUI

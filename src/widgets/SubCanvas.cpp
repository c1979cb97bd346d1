/*
 * Looks up the canvas parts once on creation, then sleeps and wakes the panel by switching those
 * it found; a part the object lacks is skipped. Each switch ends by raising its event, so
 * listeners see the new state.
 */
#include "widgets/SubCanvas.h"

#include "platform/scene/SceneObject.h"

namespace KivUI {

void SubCanvas::OnCreate() {
    engine::Component::OnCreate();
    canvas_ = engine::Ref<engine::ui::Canvas>(Object().Find<engine::ui::Canvas>());
    canvasGroup_ = engine::Ref<engine::ui::CanvasGroup>(Object().Find<engine::ui::CanvasGroup>());
    rect_ = engine::Ref<engine::ui::UiRect>(Object().Find<engine::ui::UiRect>());
    found_ = true;
    if (auto* rect = rect_.Get()) rect->SetAnchoredPosition({0, 0});
    // This raises onSleepCanvas during creation, so a listener added later misses it.
    if (sleepOnAwake) Sleep();
}

void SubCanvas::Sleep() {
    if (auto* canvas = canvas_.Get()) canvas->SetEnabled(false);
    if (auto* group = canvasGroup_.Get()) {
        group->SetInteractable(false);
        group->SetBlocksPointers(false);
    }
    onSleepCanvas.Raise();
}

void SubCanvas::WakeUp() {
    if (!found_) return;
    if (auto* canvas = canvas_.Get()) canvas->SetEnabled(true);
    if (auto* group = canvasGroup_.Get()) {
        group->SetInteractable(true);
        group->SetBlocksPointers(true);
    }
    onWakeCanvasUp.Raise();
}

}  // namespace KivUI

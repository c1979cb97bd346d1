#include "platform/ui/UiGraphic.h"

#include "platform/ui/UiChanges.h"

namespace engine::ui {

// A pointer target may be a backdrop that hides everything behind it from input.
void UiGraphic::SetPointerTarget(bool target) {
    if (pointerTarget_ == target) return;
    pointerTarget_ = target;
    UiChanges::Note();
}

void UiGraphic::OnEnable() {
    Component::OnEnable();
    UiChanges::Note();
}

void UiGraphic::OnDisable() {
    Component::OnDisable();
    UiChanges::Note();
}

}  // namespace engine::ui

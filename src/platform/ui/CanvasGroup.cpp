#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UiChanges.h"

namespace engine::ui {

// Alpha changes nothing that selection or reach depend on; the two flags do.
void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    UiChanges::Note();
}

void CanvasGroup::SetBlocksPointers(bool blocks) {
    if (blocksPointers_ == blocks) return;
    blocksPointers_ = blocks;
    UiChanges::Note();
}

void CanvasGroup::OnEnable() {
    Component::OnEnable();
    UiChanges::Note();
}

void CanvasGroup::OnDisable() {
    Component::OnDisable();
    UiChanges::Note();
}

}  // namespace engine::ui

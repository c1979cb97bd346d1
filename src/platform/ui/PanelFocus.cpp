/*
 * Keeps the list of enabled panels and detects the moment one opens by comparing its state with
 * the one seen at the previous call.
 */
#include "platform/ui/PanelFocus.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiTree.h"

namespace engine::ui {

namespace {

std::vector<PanelFocus*>& Registry() {
    static std::vector<PanelFocus*> running;
    return running;
}

const bool kRegistered = ResetRegistry::Register("PanelFocus", [] { Registry().clear(); });

}  // namespace

bool PanelFocus::IsOpen() const {
    const auto effect = UiTree::EffectOn(Object());
    return effect && effect->interactable;
}

// The call uses up the transition: closed, open, open gives false, true, false over three calls.
bool PanelFocus::JustOpened() {
    const bool open = IsOpen();
    const bool opened = open && !wasOpen_;
    wasOpen_ = open;
    return opened;
}

const std::vector<PanelFocus*>& PanelFocus::Running() { return Registry(); }

void PanelFocus::SetFirst(Button* first) {
    first_ = first;
    UiChanges::Note();
}

void PanelFocus::OnEnable() {
    Component::OnEnable();
    // Forgetting the earlier state lets a panel that is enabled again count as newly opened at the
    // next JustOpened.
    wasOpen_ = false;
    Registry().push_back(this);
    UiChanges::Note();
}

void PanelFocus::OnDisable() {
    Component::OnDisable();
    std::erase(Registry(), this);
    UiChanges::Note();
}

}  // namespace engine::ui

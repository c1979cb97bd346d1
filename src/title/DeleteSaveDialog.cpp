/*
 * Runs a modal question from opening to answer. Open remembers the button that asked, wakes the
 * panel and moves the selection into it. Confirm and Close do nothing unless the panel is open,
 * and both end by handing the selection back.
 */
#include "title/DeleteSaveDialog.h"

#include "platform/ui/EventSystem.h"

void DeleteSaveDialog::OnCreate() {
    engine::Component::OnCreate();
    // Cancelling on either button closes the dialog without raising onConfirmed.
    for (const auto& button : {keepButton, deleteButton}) {
        if (!button) continue;
        button->Cancelled().Add(this, &DeleteSaveDialog::Close);
    }
    if (keepButton) keepButton->Clicked().Add(this, &DeleteSaveDialog::Close);
    if (deleteButton) deleteButton->Clicked().Add(this, &DeleteSaveDialog::Confirm);
}

// Read from the panel's canvas rather than kept in a flag; a missing panel or canvas counts as
// closed.
bool DeleteSaveDialog::IsOpen() const {
    const KivUI::SubCanvas* p = panel.Get();
    return p && p->Canvas() && p->Canvas()->IsEnabled();
}

void DeleteSaveDialog::Open(engine::ui::Button* opener) {
    if (IsOpen()) return;
    opener_ = engine::Ref<engine::ui::Button>(opener);
    if (auto* p = panel.Get()) p->WakeUp();
    // Keep first: a stray Submit must not throw the progress away.
    engine::ui::EventSystem::Select(keepButton.Get());
}

void DeleteSaveDialog::Confirm() {
    if (!IsOpen()) return;
    // Raised before closing, so listeners still find the dialog open and the selection not yet
    // returned.
    onConfirmed.Raise();
    Close();
}

void DeleteSaveDialog::Close() {
    if (!IsOpen()) return;
    if (auto* p = panel.Get()) p->Sleep();
    engine::ui::EventSystem::Select(opener_.Get());
}

#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "widgets/SubCanvas.h"

// Asks before the progress is deleted: a small modal panel with "Keep" and "Delete". Delete
// raises onConfirmed; either closes the panel and gives the selection back to the opener.
class DeleteSaveDialog : public engine::Component {
public:
    engine::Ref<KivUI::SubCanvas> panel;
    engine::Ref<engine::ui::Button> keepButton;
    engine::Ref<engine::ui::Button> deleteButton;
    engine::Event<> onConfirmed;

    // `opener` gets the selection back when the dialog closes.
    void Open(engine::ui::Button* opener);
    void Confirm();
    void Close();
    [[nodiscard]] bool IsOpen() const;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::ui::Button> opener_;
};

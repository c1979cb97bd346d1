#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerTrigger.h"
#include "title/DeleteSaveDialog.h"
#include "widgets/SubCanvas.h"
#include "widgets/UIPageFolder.h"

// Turns the stage select's pages without the arrows: left or right pressed where the selection
// cannot go further that way, or a swipe across the page area.
class PageTurner : public engine::Component {
public:
    // A swipe is a press and release this far apart sideways, as a share of the screen's width,
    // and mostly sideways.
    static constexpr float kSwipeShare = 0.08f;

    engine::Ref<KivUI::UIPageFolder> pageFolder;
    engine::Ref<KivUI::SubCanvas> panel;          // turns only while it is awake; focused on waking
    engine::Ref<DeleteSaveDialog> dialog;         // and no question is asked over it
    engine::Ref<engine::ui::PointerTrigger> swipeArea;
    engine::Ref<engine::ui::PanelFocus> focus;   // the panel's, pointed at the chosen button
    engine::Ref<engine::ui::Button> fallback;    // chosen on a page with no open level

    // Selects the furthest open level of the shown page, where the player is likely to go on.
    void FocusPage();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool Turns() const;
    void OnNavigated(engine::ui::NavDirection direction, bool moved);
    void Swiped(engine::Vector2 releasedAt);
    void Turn(int step);

    engine::Vector2 pressedAt_{};
    bool pressed_ = false;
    int navigatedTicket_ = 0;
};

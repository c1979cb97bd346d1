#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRect.h"

namespace KivUI {

// A panel that sleeps (not drawn, not interactable, letting pointers through) and wakes.
// Sleep and wake leave the group's alpha alone.
class SubCanvas : public engine::Component {
public:
    bool sleepOnAwake = true;
    engine::Event<> onWakeCanvasUp;
    engine::Event<> onSleepCanvas;

    void Sleep();
    // Does nothing on a panel that was never created.
    void WakeUp();

    [[nodiscard]] engine::ui::Canvas* Canvas() const { return canvas_.Get(); }
    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }
    [[nodiscard]] engine::ui::UiRect* RectTransform() const { return rect_.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::ui::Canvas> canvas_;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Ref<engine::ui::UiRect> rect_;
    bool found_ = false;
};

}  // namespace KivUI

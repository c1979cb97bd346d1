#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "settings/TouchLayout.h"

namespace settings {

// The view where the Jump and Slow buttons are moved: shown over the whole screen with the
// buttons where they will be in play. A finger or the mouse drags them; with keys or a
// gamepad, Submit picks the selected one up, the arrows move it a step, Submit puts it down.
// Every move is put in force at once and told through onChanged.
class TouchEditView : public engine::Component {
public:
    static constexpr float kStep = 24;  // canvas units an arrow moves a button
    // Screens drawn above this order and under the view's own (the pause) are hidden while it
    // shows, so the level and the in-game display show as in play.
    static constexpr int kHideAbove = 20;

    engine::Ref<engine::ui::PointerTrigger> surface;  // full screen, behind the buttons
    engine::Ref<engine::ui::Button> slowButton;
    engine::Ref<engine::ui::Button> jumpButton;
    engine::Ref<engine::ui::Text> status;
    engine::Event<const TouchLayout&> onChanged;

    void Open(const TouchLayout& layout);
    void Close();
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] const TouchLayout& Layout() const { return layout_; }
    void Reset();
    // Picks up the button (or puts it down, when it is the one held).
    void Hold(TouchButton button);
    [[nodiscard]] bool IsHolding() const { return holding_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveTo(TouchButton button, engine::Vector2 centre);
    void Show();
    [[nodiscard]] engine::ui::Button* ButtonOf(TouchButton button) const;
    [[nodiscard]] float Scale() const;

    TouchLayout layout_;
    TouchButton held_ = TouchButton::Jump;
    bool holding_ = false;
    bool dragging_ = false;
    engine::ui::PointerId dragPointer_ = 0;
    engine::Vector2 grab_;  // from the pointer to the dragged button's middle
    int navigatedTicket_ = 0;
    std::vector<engine::Ref<engine::ui::Canvas>> hidden_;
};

}  // namespace settings

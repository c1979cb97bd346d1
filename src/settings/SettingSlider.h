#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace settings {

// A value from 0 to 1 in steps: left and right move it while its button is selected, a press
// or release on the track sets it where the pointer is. Every change is told at once, so a
// volume is heard while it moves.
class SettingSlider : public engine::Component {
public:
    static constexpr float kStep = 0.1f;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::PointerTrigger> track;  // its rectangle is the slider's span
    engine::Ref<engine::ui::Image> fill;
    engine::Ref<engine::ui::Text> valueText;
    engine::Event<float> onChanged;

    [[nodiscard]] float Value() const { return value_; }
    // Shows `value` (rounded to a step, within 0..1) without telling anyone.
    void Show(float value);
    // Sets the value and tells onChanged when it changed.
    void Set(float value);
    void SetAt(float screenX);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNavigated(engine::ui::NavDirection direction, bool moved);

    float value_ = 1;
    int navigatedTicket_ = 0;
};

}  // namespace settings

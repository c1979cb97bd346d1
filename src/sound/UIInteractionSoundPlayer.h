#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "sound/UICachedData.h"

// Plays an interface sound whenever the button on its object is clicked.
class UIInteractionSoundPlayer : public engine::Component {
public:
    UISoundType soundType = UISoundType::click;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::ui::Button> Button;
};

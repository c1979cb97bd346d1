#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace settings {

// Shows its group while any assist is on, so a run with help is
// told apart from one without at a glance.
class AssistMark : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> mark;

protected:
    void OnFrame() override;
};

}  // namespace settings

#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "settings/TouchEditView.h"

namespace content {

struct TouchEditParts {
    settings::TouchEditView* view;
    engine::ui::Button* reset;
    engine::ui::Button* done;  // also the back key while the view shows
};

// The settings screen's view for moving the touch buttons, over the whole of `root`, hidden
// until opened.
TouchEditParts BuildTouchEditView(engine::SceneObject& root);

}  // namespace content

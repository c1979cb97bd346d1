#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

class DeleteSaveDialog;
class StageSelectUI;

// The stage select panel of the "Title" scene and the pieces it is made of.
namespace content::stageselect {

// Address of the level button template the panel instantiates, one per level.
inline constexpr const char* kButtonTemplate = "Stage Select Button";
void RegisterButtonTemplate();

struct Built {
    StageSelectUI& panel;
    engine::ui::Button& back;
    DeleteSaveDialog& dialog;
};

// The panel under `root`, asleep; `root` must be inactive while it is built, so every piece
// is wired before it is created.
Built BuildStageSelect(engine::SceneObject& root);

}  // namespace content::stageselect

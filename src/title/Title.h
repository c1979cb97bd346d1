#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "title/StageSelectUI.h"
#include "widgets/SubCanvas.h"

// The main menu of the "Title" scene: its stage button opens stage select, or plays the intro
// for a player who has not seen it; a hidden debug button and the delete of the progress.
class Title : public engine::Component {
public:
    static constexpr int kDebugPresses = 11;
    static constexpr float kDebugFlashSeconds = 0.1f;
    static constexpr const char* kIntroScene = "Intro Image Cutscene";

    engine::Ref<engine::ui::Button> openStageButton;
    engine::Ref<StageSelectUI> stageSelectUI;
    engine::Ref<KivUI::SubCanvas> mainMenuUI;
    engine::Ref<engine::ui::Text> versionText;
    engine::Ref<engine::ui::Button> debugButton;
    int _DEBUGCODE = 0;

    // Counts a press of the debug button; the eleventh marks chapter 3's first ten levels cleared.
    void DEBUGCODE();
    // Forgets the progress: the stored record goes, the one in memory becomes fresh.
    void DeleteSave();
    // From stage select back to the main menu.
    void BackToMainMenu();

protected:
    void OnFirstFrame() override;

private:
    void OpenStageSelect();
};

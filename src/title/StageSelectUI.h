#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "stage/StageEditor/StageDataContainer.h"
#include "title/StageSelectButton.h"
#include "widgets/SubCanvas.h"
#include "widgets/UIPageFolder.h"

// The stage select panel: one page per chapter, one button per level of the chapter's list.
class StageSelectUI : public KivUI::SubCanvas {
public:
    std::string buttonTemplate;  // address of the StageSelectButton template
    engine::Ref<KivUI::UIPageFolder> pageFolder;
    engine::Ref<engine::ui::CanvasGroup> headerCanvasGroup;
    engine::Ref<engine::ui::Text> chapterText;
    engine::Ref<engine::ui::Text> chapterNameText;
    engine::Ref<engine::ui::Text> chapterTotalText;  // the sum of the chapter's best times
    // Page index → that page's buttons in level order.
    std::map<int, std::vector<engine::Ref<StageSelectButton>>> StageSelectButtons;
    std::shared_ptr<const stage::StageEditor::StageDataContainer> _container;
    // Per page: what the page shows instead of buttons when its chapter's list is not there.
    std::vector<engine::Ref<engine::SceneObject>> comingSoon;
    // Cancel pressed on one of the panel's buttons: the screen goes back to its main menu.
    engine::Event<> onBackRequested;

    // Shows the page of the highest unlocked chapter and its header.
    void UpdateMainPage();
    // The header for chapter pageIndex + 1, fading in; `page` is not read.
    void ChangeChapterName(int pageIndex, KivUI::SubCanvas* page);
    // Every button again from the current progress.
    void Refresh();

    static constexpr float kHeaderFadeSeconds = 1;

protected:
    void OnCreate() override;

private:
    void LoadPage(int pageIndex);
    void Arrived(int pageIndex, std::shared_ptr<const stage::StageEditor::StageDataContainer> container);
};

/*
 * Builds the stage select pages from the chapters' level lists and keeps the header and buttons in
 * step with the progress record. Creation requests a list for each page; Arrived then spawns that
 * page's buttons, or shows its note when there is no list. A button's place in StageSelectButtons
 * doubles as its level index, which Refresh depends on.
 */
#include "title/StageSelectUI.h"

#include <algorithm>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "records/RecordBook.h"
#include "stage/StageData.h"
#include "stage/StageDataLoading.h"
#include "core/GameManager.h"

void StageSelectUI::OnCreate() {
    StageSelectButtons.clear();
    const int pages = pageFolder ? static_cast<int>(pageFolder->pages.size()) : 0;
    for (int k = 0; k < pages; ++k) LoadPage(k);
    SubCanvas::OnCreate();
    onWakeCanvasUp.Add(this, &StageSelectUI::UpdateMainPage);
}

void StageSelectUI::LoadPage(int pageIndex) {
    // Indexing makes an empty entry, so the page is in the map even if no list comes.
    StageSelectButtons[pageIndex];
    const int chapter = pageIndex + 1;
    // A chapter that has not shipped has no list at all: expected, so not an error. A list that
    // is there but broken is reported by the loader.
    if (!engine::Assets::FileOf(stage::ContainerAddress(chapter))) {
        engine::Log::Info("Stage select: chapter " + std::to_string(chapter) + " has no levels yet; its page says \"Coming soon\"");
        Arrived(pageIndex, nullptr);
        return;
    }
    // The list may come after this panel is gone, so the callback holds a Ref and tests it before
    // use.
    stage::LoadStageDataContainer(chapter, [self = engine::Ref<StageSelectUI>(this), pageIndex](auto container) {
        if (self) self->Arrived(pageIndex, std::move(container));
    });
}

void StageSelectUI::Arrived(int pageIndex, std::shared_ptr<const stage::StageEditor::StageDataContainer> container) {
    const auto page = static_cast<std::size_t>(pageIndex);
    if (page < comingSoon.size()) {
        if (auto* note = comingSoon[page].Get()) note->Activate(!container);
    }
    if (!container) return;
    _container = container;
    KivUI::SubCanvas* pageCanvas = pageFolder->pages[page].Get();
    if (!pageCanvas) return;
    auto& buttons = StageSelectButtons[pageIndex];
    for (std::size_t i = 0; i < container->dataList.size(); ++i) {
        engine::SceneObject* made = engine::Assets::Spawn(buttonTemplate, &pageCanvas->GetTransform());
        auto* button = made ? made->Find<StageSelectButton>() : nullptr;
        // Stopping here instead of skipping keeps places and levels equal: if the third button
        // fails, the two before it stay at 0 and 1, and no later level takes place 2.
        if (!button) return;  // the asset loader has logged why
        button->Initialise(pageIndex + 1, static_cast<int>(i));
        if (button->Button) {
            button->Button->Cancelled().Add([self = engine::Ref<StageSelectUI>(this)] {
                if (self) self->onBackRequested.Raise();
            });
        }
        buttons.emplace_back(*button);
    }
}

void StageSelectUI::UpdateMainPage() {
    const int unlocked = GameManager::SaveData().unlockedChapter;
    const int pages = pageFolder ? static_cast<int>(pageFolder->pages.size()) : 0;
    // SelectPage ignores an index outside the pages, while the header clamps it: with 4 pages, an
    // unlocked chapter of 5 leaves the page as it was and names chapter 4. With no pages, the
    // inner max keeps the clamp's upper bound at 0 instead of -1.
    if (pageFolder) pageFolder->SelectPage(unlocked - 1);
    ChangeChapterName(std::clamp(unlocked - 1, 0, std::max(pages - 1, 0)), nullptr);
}

void StageSelectUI::ChangeChapterName(int pageIndex, KivUI::SubCanvas*) {
    if (auto* name = chapterNameText.Get()) name->SetContent(std::string(stage::StageData::ChapterToName(pageIndex + 1)));
    if (auto* text = chapterText.Get()) text->SetContent("Chapter " + std::to_string(pageIndex + 1));
    if (auto* total = chapterTotalText.Get()) {
        // Unlike indexing, find adds no entry for an unknown page; its total is then asked for 0
        // levels.
        const auto found = StageSelectButtons.find(pageIndex);
        const int levels = found == StageSelectButtons.end() ? 0 : static_cast<int>(found->second.size());
        total->SetContent(records::ChapterTotalText(pageIndex + 1, levels));
    }
    engine::ui::CanvasGroup* group = headerCanvasGroup.Get();
    if (!group) return;
    group->SetAlpha(0);
    engine::Tweens::Float([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1,
                          kHeaderFadeSeconds)
        .TieTo(headerCanvasGroup);
}

void StageSelectUI::Refresh() {
    for (auto& [pageIndex, buttons] : StageSelectButtons) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (auto* button = buttons[i].Get()) button->Initialise(pageIndex + 1, static_cast<int>(i));
        }
    }
}

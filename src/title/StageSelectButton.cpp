/*
 * Turns the progress record into one level button's look and starts that level on a click.
 * Initialise can run again after the record changes: it recomputes the lock and rewrites the texts
 * and images, while the click handler stays attached from the first run. Run relies on the
 * chapter, level and lock that Initialise stored.
 */
#include "title/StageSelectButton.h"

#include <string>

#include "core/GameManager.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Image.h"
#include "records/RecordBook.h"
#include "stage/StageStarter.h"

void StageSelectButton::Initialise(int chapter, int level) {
    Button = engine::Ref<engine::ui::Button>(Object().Find<engine::ui::Button>());
    Chapter = chapter;
    Level = level;
    const SaveData& record = GameManager::SaveData();
    // A chapter's first level opens with the chapter, before anything in it is cleared.
    const bool firstOfUnlockedChapter = level == 0 && record.unlockedChapter >= chapter;
    isLocked = !record.IsUnLockedStage(chapter, level) && !firstOfUnlockedChapter;
    if (auto* text = levelText.Get()) {
        text->SetContent(std::to_string(level + 1));
        text->Object().Activate(!isLocked);
    }
    if (auto* best = bestText.Get()) {
        // The record book is asked with levels from 1, so index 0 becomes 1; without a best time
        // the text is emptied and hidden.
        const auto frames = records::ShownBest(chapter, level + 1);
        best->SetContent(frames ? records::SecondsText(*frames) : std::string());
        best->Object().Activate(frames && !isLocked);
    }
    if (auto* lock = lockImage.Get()) lock->Activate(isLocked);
    if (auto* shine = glow.Get()) shine->Activate(record.IsClearedStage(chapter, level));
    // A locked level lets pointers through to the page behind, so a swipe may start on it.
    if (auto* image = Object().Find<engine::ui::Image>()) image->SetPointerTarget(!isLocked);
    if (auto* button = Button.Get()) {
        button->SetInteractable(!isLocked);
        if (!runAttached_) button->Clicked().Add(this, &StageSelectButton::Run);
    }
    runAttached_ = true;
}

void StageSelectButton::Run() {
    if (isLocked) return;
    stage::StageStarter::StartLevel(Chapter, Level);
    if (GameManager* manager = GameManager::Instance(); manager && enterStageClip) {
        if (engine::SoundSource* source = manager->StaticSFXSource()) source->PlayOnce(enterStageClip);
    }
    // Further clicks are off until Initialise runs again and sets the button by its lock.
    if (auto* button = Button.Get()) button->SetInteractable(false);
}

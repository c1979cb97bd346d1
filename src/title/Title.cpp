/*
 * Runs the title's main menu: it decides where the stage button leads, swaps between the menu and
 * stage select, and changes the saved progress for the debug and delete actions. The two panels
 * are switched as a pair, one woken before the other sleeps. Both actions that change the record
 * refresh stage select afterwards, since its buttons hold a lock state worked out earlier.
 */
#include "title/Title.h"

#include <string>

#include "core/GameManager.h"
#include "platform/app/Startup.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "stage/ClearZoneKey.h"

void Title::OnFirstFrame() {
    stage::ClearZoneKey::Clear();
    // Read once: seeing the intro later in this visit does not change where Start goes.
    const auto& flags = GameManager::SaveData().boolVars;
    // A missing flag counts as not seen, and find leaves the record without a new entry.
    const auto seen = flags.find("watchIntro");
    const bool watchedIntro = seen != flags.end() && seen->second;
    if (auto* button = openStageButton.Get()) {
        if (watchedIntro) {
            button->Clicked().Add(this, &Title::OpenStageSelect);
        } else {
            button->Clicked().Add([] { GameManager::LoadScene(kIntroScene, 1); });
        }
    }
    if (auto* text = versionText.Get()) text->SetContent(std::string("v") + engine::Version());
}

void Title::OpenStageSelect() {
    if (auto* select = stageSelectUI.Get()) select->WakeUp();
    if (auto* menu = mainMenuUI.Get()) menu->Sleep();
}

void Title::BackToMainMenu() {
    if (auto* menu = mainMenuUI.Get()) menu->WakeUp();
    if (auto* select = stageSelectUI.Get()) select->Sleep();
}

void Title::DEBUGCODE() {
    if (_DEBUGCODE >= kDebugPresses) return;
    // Presses 1 to 10 stop here and the 11th goes on; after that the line above returns, so
    // further presses do not write the record again.
    if (++_DEBUGCODE < kDebugPresses) return;
    SaveData& record = GameManager::SaveData();
    record.clearedChapter = 3;
    record.clearedStage = 9;
    record.unlockedChapter = 3;
    record.Save();
    if (auto* select = stageSelectUI.Get()) select->Refresh();
    if (auto* button = debugButton.Get()) {
        if (auto* image = button->Object().Find<engine::ui::Image>()) {
            engine::Tweens::Colour([image] { return image->Tint(); }, [image](engine::Color c) { image->SetTint(c); },
                                   engine::Color::White(), kDebugFlashSeconds)
                .Looping(2, engine::LoopMode::PingPong)
                .TieTo(debugButton)
                .WhenDone([ref = debugButton] {
                    // The button stays interactable until the flash is done; with no image to
                    // flash it is switched off at once.
                    if (ref) ref->SetInteractable(false);
                });
        } else {
            button->SetInteractable(false);
        }
    }
    engine::Log::Info("Got");
}

void Title::DeleteSave() {
    GameManager::SaveData().Delete();
    if (auto* select = stageSelectUI.Get()) select->Refresh();
}

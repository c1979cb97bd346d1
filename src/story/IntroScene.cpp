/*
 * Saves the story progress when the scene is made and picks a cutscene by flags in that same
 * record.
 */
#include "story/IntroScene.h"

#include "core/GameManager.h"
#include "cutscene/Cutscene.h"
#include "platform/scene/SceneObject.h"
#include "story/Ambience.h"

void IntroScene::OnCreate() {
    Component::OnCreate();
    if (useBackground) GameManager::AddScene("Background1");
    ::SaveData& record = GameManager::SaveData();
    record.boolVars["watchIntro"] = true;
    record.unlockedChapter = 1;
    // Saved before any cutscene starts: leaving during the intro still counts it as seen.
    record.Save();
    const bool sawGameView = record.boolVars["watchIntroGameView"];
    // Once the game view has been seen, a scene with an intro switches it off and stops here, so
    // the outro below is reached only where no intro is set.
    if (Cutscene* intro = introCutscene.Get(); intro && sawGameView) {
        intro->Object().Deactivate();
        return;
    }
    if (Cutscene* outro = outroCutscene.Get(); outro && sawGameView && !record.boolVars["watchOutro"]) {
        outro->Play();
        // Saved at once, so the next creation finds the flag and does not play the outro again.
        record.boolVars["watchOutro"] = true;
        record.Save();
    }
}

void IntroScene::ChangeScene(const std::string& sceneName) { GameManager::LoadScene(sceneName, 1); }

void IntroScene::OffAmbience() { SilenceAmbience(); }

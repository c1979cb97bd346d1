/*
 * Builds the title scene over small fixture chapters and lets tests open it, find its buttons and
 * tap them. SetUp registers the scenes and writes the chapters; OpenTitle then puts a record in
 * the GameManager, loads the title and runs frames until Ready finds the expected buttons. The
 * helpers work on the title it returns. Chapters count from 1 in the helpers' arguments and levels
 * from 0, while StageSelectButtons is keyed by chapter from 0.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/RuinsBackgroundScene.h"
#include "content/scenes/TitleScene.h"
#include "core/GameManager.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRect.h"
#include "stage/StageFixture.h"
#include "title/StageSelectButton.h"
#include "title/StageSelectUI.h"
#include "title/Title.h"

namespace testsupport {

// The "Title" scene over fixture chapters: 1 and 2 of 10 levels, 3 of 11, and no chapter 4 (it
// has not shipped). The intro scene is a stub that counts its loads.
class TitleTest : public StageTest {
protected:
    static constexpr int kChapterLevels[] = {10, 10, 11};

    void SetUp() override {
        StageTest::SetUp();
        content::RegisterRuinsBackgroundScene();
        content::RegisterTitleScene();
        engine::Assets::RegisterBuiltin("UI Cached Data", {{"pairs", nlohmann::json::array()}});
        engine::SceneManager::Register(Title::kIntroScene, [this](engine::Scene&) { ++introLoads; });
        for (int chapter = 1; chapter <= 3; ++chapter) {
            WriteChapter(chapter, std::vector<LevelText>(static_cast<std::size_t>(kChapterLevels[chapter - 1])));
        }
    }

    // The stage counts from 0, so Record(1, 1, 2) means 1-3 was the last level cleared. Fields and
    // flags not given here keep their fresh values.
    static SaveData Record(int clearedChapter, int unlockedChapter, int clearedStage, bool watchedIntro = true) {
        SaveData record = SaveData::Fresh();
        record.clearedChapter = clearedChapter;
        record.unlockedChapter = unlockedChapter;
        record.clearedStage = clearedStage;
        record.boolVars["watchIntro"] = watchedIntro;
        return record;
    }

    // Loads the title with this record in memory and waits for every chapter's buttons.
    Title& OpenTitle(const SaveData& record) {
        // The record goes in before the load, because the title takes its choice of intro or stage
        // select from it while loading.
        GameManager::SetSaveData(record);
        engine::SceneManager::Load(content::kTitleScene, engine::LoadMode::Single, [](bool) {});
        Title* title = nullptr;
        // Gives up after 30 frames. The title is looked up again after each one, so the pointer
        // checked is the one the scene holds now.
        for (int i = 0; i < 30 && !Ready(title); ++i) {
            Frames(1);
            const auto found = engine::SceneManager::FindAll<Title>();
            title = found.empty() ? nullptr : found.front();
        }
        EXPECT_TRUE(Ready(title)) << "the title or its buttons never came";
        return *title;
    }

    // Level 0 of chapter 2 is the button for 2-1; a chapter or level that is not there makes at()
    // throw.
    static StageSelectButton& ButtonOf(Title& title, int chapter, int level) {
        return *title.stageSelectUI->StageSelectButtons.at(chapter - 1).at(static_cast<std::size_t>(level));
    }
    static bool Awake(const KivUI::SubCanvas& panel) { return panel.Canvas()->IsEnabled(); }

    // A tap: press and release on the element's middle.
    static void Tap(const engine::SceneObject& element) {
        const engine::Vector2 at = element.Find<engine::ui::UiRect>()->ScreenArea().Center();
        engine::ui::EventSystem::PointerPressed(engine::ui::kMousePointer, at);
        engine::ui::EventSystem::PointerReleased(engine::ui::kMousePointer, at);
    }
    // The element of that name under the title's root; fails the test when there is none.
    static engine::SceneObject& Named(const Title& title, const std::string& name) {
        engine::SceneObject* found = FindNamed(title.GetTransform(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static engine::ui::Button& ButtonNamed(const Title& title, const std::string& name) {
        return *Named(title, name).Find<engine::ui::Button>();
    }

    int introLoads = 0;

private:
    // Searches depth first, a parent before its children, so the first match in that order wins
    // when a name occurs twice.
    static engine::SceneObject* FindNamed(const engine::Transform& at, const std::string& name) {
        if (at.Object().Name() == name) return &at.Object();
        for (const engine::Transform* child : at.Children()) {
            if (engine::SceneObject* found = FindNamed(*child, name)) return found;
        }
        return nullptr;
    }
    static bool Ready(Title* title) {
        if (!title || !title->stageSelectUI) return false;
        const auto& buttons = title->stageSelectUI->StageSelectButtons;
        for (int chapter = 1; chapter <= 3; ++chapter) {
            const auto it = buttons.find(chapter - 1);
            // The exact count matters: a chapter with only some of its buttons is not ready.
            // Chapter 3, under key 2, needs 11.
            if (it == buttons.end() || it->second.size() != static_cast<std::size_t>(kChapterLevels[chapter - 1])) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace testsupport

#include "screens/InGameUI.h"

#include <gtest/gtest.h>

#include <string>

#include "sound/BGMPlayer.h"
#include "widgets/SubCanvas.h"
#include "screens/Fader.h"
#include "screens/PauseUI.h"
#include "content/scenes/InGameUIScene.h"
#include "content/scenes/PauseUIScene.h"
#include "content/templates/StageObjectTemplates.h"
#include "platform/core/Log.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageFixture.h"

namespace {

using engine::Engine;
using engine::InputFeed;
using testsupport::LevelText;

// The in-game display and the pause screen over a level of the "InGame" scene.
class InGameUITest : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        content::RegisterStageObjectTemplates();
        content::RegisterInGameUIScene();
        content::RegisterPauseUIScene();
        keyboard = InputFeed::Connect(engine::DeviceKind::Keyboard);
        gamepad = InputFeed::Connect(engine::DeviceKind::Gamepad);
    }

    // Enters the level and opens the display while the level is still loading.
    UI::InGameUI& Play(int chapter, int level) {
        Start(chapter, level);
        UI::InGameUI* opened = nullptr;
        UI::UIScene<UI::InGameUI>::Load([&](UI::InGameUI* ui) { opened = ui; });
        UntilLoaded();
        EXPECT_NE(opened, nullptr);
        return *opened;
    }

    static bool Awake(const engine::Ref<KivUI::SubCanvas>& panel) { return panel->Canvas()->IsEnabled(); }
    static const std::string& TextOf(const engine::Ref<engine::ui::Text>& text) { return text->Content(); }
    // Frames of real time; game time may stand still meanwhile.
    static void RealSeconds(double seconds) { Engine::RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    static float Music() { return BGMPlayer::Instance()->AudioSource()->Volume(); }

    void Key(int device, const char* control) {
        InputFeed::Press(device, control);
        Frames(1);
        InputFeed::Release(device, control);
        Frames(1);
    }
    static void ClickPauseButton(const UI::InGameUI& ui) {
        const auto* trigger = ui.pauseButtonCanvas->Object().FindInChildren<engine::ui::PointerTrigger>();
        ASSERT_NE(trigger, nullptr);
        const engine::Vector2 at = trigger->Object().Find<engine::ui::UiRect>()->ScreenArea().Center();
        engine::ui::EventSystem::PointerPressed(engine::ui::kMousePointer, at);
        engine::ui::EventSystem::PointerReleased(engine::ui::kMousePointer, at);
    }

    int keyboard = 0;
    int gamepad = 0;
};

TEST_F(InGameUITest, KeyCounterCountsTakenKeysAndHidesWithoutKeys) {
    WriteChapter(1, {LevelText().With("Key", {5, 10, 15}), LevelText()});
    UI::InGameUI& ui = Play(1, 0);
    EXPECT_TRUE(Awake(ui.keyCanvas));
    EXPECT_EQ(TextOf(ui.keyCountText), "0 / 3");
    stage::ClearZoneKey::ActiveKeys().front()->Use();
    EXPECT_EQ(TextOf(ui.keyCountText), "1 / 3");

    ui.UpdateKeyCount(0, 0);
    EXPECT_FALSE(Awake(ui.keyCanvas)) << "no 0 / 0";
    ui.UpdateKeyCount(2, 3);
    EXPECT_TRUE(Awake(ui.keyCanvas));
    EXPECT_EQ(TextOf(ui.keyCountText), "2 / 3");
}

TEST_F(InGameUITest, LevelLineNamesChapterAndLevelFromOne) {
    WriteChapter(2, {LevelText(), LevelText(), LevelText(), LevelText(), LevelText()});
    UI::InGameUI& ui = Play(2, 4);
    EXPECT_TRUE(Awake(ui.levelCanvas));
    EXPECT_EQ(TextOf(ui.levelText), "Chapter 2 - 5");
    EXPECT_FALSE(Awake(ui.keyCanvas));
}

TEST_F(InGameUITest, TitlePopsUpInRealTimeThenGivesWayToTheLevelLine) {
    WriteChapter(1, {LevelText()});
    UI::InGameUI& ui = Play(1, 0);
    ui.PopUpTitle(1);
    EXPECT_EQ(TextOf(ui.chapterNumberText), "Chapter 1");
    EXPECT_EQ(TextOf(ui.chapterTitleText), "Ruins Of Firefly");
    EXPECT_FALSE(Awake(ui.levelCanvas));
    manager->OnStageLoadComplete.Raise();
    EXPECT_FALSE(Awake(ui.levelCanvas)) << "a load completing under the title waits for it";
    const engine::ui::CanvasGroup* title = ui.titlePopupCanvas->CanvasGroup();
    EXPECT_FLOAT_EQ(title->Alpha(), 0.0f);
    GameManager::SetPause(true);  // the pop-up runs on the real clock
    RealSeconds(0.9);
    EXPECT_FLOAT_EQ(title->Alpha(), 1.0f);
    EXPECT_TRUE(Awake(ui.titlePopupCanvas));
    RealSeconds(2.15);
    EXPECT_FLOAT_EQ(title->Alpha(), 0.0f);
    EXPECT_FALSE(Awake(ui.titlePopupCanvas));
    EXPECT_TRUE(Awake(ui.levelCanvas));
    EXPECT_EQ(TextOf(ui.levelText), "Chapter 1 - 1");
}

TEST_F(InGameUITest, PauseStopsTheClockAndDimsTheMusicUntilResumed) {
    WriteChapter(1, {LevelText()});
    UI::InGameUI& ui = Play(1, 0);
    ClickPauseButton(ui);
    Frames(2);
    ASSERT_NE(UI::PauseUI::Instance(), nullptr);
    EXPECT_TRUE(GameManager::NowPaused());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_FALSE(Awake(ui.pauseButtonCanvas));
    RealSeconds(1);
    EXPECT_NEAR(Music(), 0.3f, 0.02f);

    Key(keyboard, "escape");  // the resume button's back key
    Frames(1);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    EXPECT_FALSE(GameManager::NowPaused());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(Awake(ui.pauseButtonCanvas));
    RealSeconds(1.05);
    EXPECT_NEAR(Music(), 1.0f, 0.02f);

    // The back key opens it again; a gamepad's east button jumps instead.
    Key(gamepad, "buttonEast");
    Frames(2);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    Key(keyboard, "escape");
    Frames(2);
    EXPECT_NE(UI::PauseUI::Instance(), nullptr);
    EXPECT_TRUE(GameManager::NowPaused());
    Key(gamepad, "buttonEast");
    Frames(1);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr) << "east closes it";
    EXPECT_EQ(GameManager::PauseRequests(), 0);
}

TEST_F(InGameUITest, PauseIsRefusedDuringSlowMotionAndOpensOnce) {
    WriteChapter(1, {LevelText()});
    UI::InGameUI& ui = Play(1, 0);
    Seconds(2.5);  // play has started
    PlayerCharacter* character = PlayerCharacter::Instance();
    ASSERT_NE(character, nullptr);
    character->StartSlow();
    ASSERT_TRUE(character->NowSlowMotion());
    ui.Pause();
    Frames(3);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    character->StopSlow();

    ui.Pause();
    ui.Pause();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::FindAll<UI::PauseUI>().size(), 1u);
    EXPECT_EQ(GameManager::PauseRequests(), 1);
}

TEST_F(InGameUITest, QuitUnpausesFirstThenAsksForTheTitle) {
    auto& cover = engine::SceneObject::Create("Fader");
    cover.Attach<engine::ui::Canvas>();
    cover.Attach<engine::ui::CanvasGroup>().SetAlpha(0);
    UI::Fader& fader = cover.Attach<UI::Fader>();
    WriteChapter(1, {LevelText()});
    UI::InGameUI& ui = Play(1, 0);
    ClickPauseButton(ui);
    Frames(2);
    ASSERT_TRUE(GameManager::NowPaused());
    engine::LogCapture log;
    // Navigation as the input backend reports it: the screen opens on resume, down is quit.
    using engine::ui::EventSystem;
    ASSERT_NE(EventSystem::Selected(), nullptr);
    EXPECT_EQ(EventSystem::Selected()->Object().Name(), "Resume Button");
    EventSystem::Navigate(engine::ui::NavDirection::Down);
    EXPECT_EQ(EventSystem::Selected()->Object().Name(), "Quit Button");
    EventSystem::Submit();
    EXPECT_FALSE(GameManager::NowSceneChanging()) << "the fade waits for the screen to close";
    Frames(1);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    EXPECT_FALSE(GameManager::NowPaused());
    EXPECT_TRUE(GameManager::NowSceneChanging());
    Seconds(0.9);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "\"Title\""));
    EXPECT_GT(fader.CanvasGroup()->Alpha(), 0.5f);
    Seconds(0.2);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Title\""));
    EXPECT_EQ(engine::SceneManager::ActiveName(), "InGame") << "no title scene yet: the level stays";
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
}

}  // namespace

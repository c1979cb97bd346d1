/*
 * Plays small levels written by the tests and checks the in-game display, the pause screen and the
 * scene changes that follow a clear or a quit. Play starts a level, opens the display while it
 * loads and returns it; the tests then press keys, click or call the manager and let frames pass
 * before they look. Game time stops in a pause and crawls in slow motion, so such waits are often
 * counted in real frames. SceneChangeRaceTest adds a fader and a list of loaded scenes, and
 * rebuilds the game between the cases of a loop.
 */
#include "screens/InGameUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/BGMPlayer.h"
#include "camera/CameraSet.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Screen.h"
#include "stage/ClearZone.h"
#include "widgets/SubCanvas.h"
#include "screens/Fader.h"
#include "screens/PauseUI.h"
#include "content/scenes/InGameUIScene.h"
#include "content/scenes/PauseUIScene.h"
#include "content/templates/StageObjectTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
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
    // The base goes first. The scenes must be registered before Play loads them, and the device
    // numbers are kept for Key.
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
        // Chapters count from one and levels from zero: Play(2, 4) is the level shown as Chapter 2
        // - 5.
        Start(chapter, level);
        UI::InGameUI* opened = nullptr;
        // The callback writes to a local variable, so it has to run before this method returns;
        // UntilLoaded gives it the frames.
        UI::UIScene<UI::InGameUI>::Load([&](UI::InGameUI* ui) { opened = ui; });
        UntilLoaded();
        EXPECT_NE(opened, nullptr);
        return *opened;
    }

    // Tells whether the canvas is enabled, not whether it can be seen: a panel faded to alpha 0
    // may still be awake.
    static bool Awake(const engine::Ref<KivUI::SubCanvas>& panel) { return panel->Canvas()->IsEnabled(); }
    static const std::string& TextOf(const engine::Ref<engine::ui::Text>& text) { return text->Content(); }
    // Frames of real time; game time may stand still meanwhile.
    static void RealSeconds(double seconds) { Engine::RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    static float Music() { return BGMPlayer::Instance()->AudioSource()->Volume(); }

    // Takes two frames, one with the control down and one with it up, so that pressing the same
    // control again counts as a new press.
    void Key(int device, const char* control) {
        InputFeed::Press(device, control);
        Frames(1);
        InputFeed::Release(device, control);
        Frames(1);
    }
    // Goes through the event system at the middle of the button, so the click must really land on
    // it. No frame passes here; the caller runs some before looking for the pause screen.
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
    // The text must change at once, without a frame in between.
    stage::ClearZoneKey::ActiveKeys().front()->Use();
    EXPECT_EQ(TextOf(ui.keyCountText), "1 / 3");

    // A total of 0 hides the panel, and the next total above 0 has to bring it back.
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
    // Raised by hand, as if the load had finished while the title is up; on its own it must not
    // bring the level line.
    manager->OnStageLoadComplete.Raise();
    EXPECT_FALSE(Awake(ui.levelCanvas)) << "a load completing under the title waits for it";
    const engine::ui::CanvasGroup* title = ui.titlePopupCanvas->CanvasGroup();
    EXPECT_FLOAT_EQ(title->Alpha(), 0.0f);
    GameManager::SetPause(true);  // the pop-up runs on the real clock
    // 54 frames, enough for the title to fade in fully.
    RealSeconds(0.9);
    EXPECT_FLOAT_EQ(title->Alpha(), 1.0f);
    EXPECT_TRUE(Awake(ui.titlePopupCanvas));
    // 129 more frames, 3.05 s in all, after which the title is gone and the level line has its
    // place.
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
    // The pause screen is a scene of its own and needs frames to load before Instance finds it.
    Frames(2);
    ASSERT_NE(UI::PauseUI::Instance(), nullptr);
    EXPECT_TRUE(GameManager::NowPaused());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_FALSE(Awake(ui.pauseButtonCanvas));
    // The clock stands still here, so the music's fade to 0.3 must run in real time.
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
    // As many frames as the pause needed above, so a screen that was going to open would be there
    // by now.
    Frames(2);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    Key(keyboard, "escape");
    Frames(2);
    EXPECT_NE(UI::PauseUI::Instance(), nullptr);
    EXPECT_TRUE(GameManager::NowPaused());
    Key(gamepad, "buttonEast");
    Frames(1);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr) << "east closes it";
    // Requests are counted, so each opening must have been matched by one closing.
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
    // A pause that had been accepted would have its screen up by now.
    Frames(3);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    character->StopSlow();

    // No frame runs between the two calls, so the second comes before the first one's screen has
    // had time to load. There must still be one screen and one request.
    ui.Pause();
    ui.Pause();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::FindAll<UI::PauseUI>().size(), 1u);
    EXPECT_EQ(GameManager::PauseRequests(), 1);
}

// The back keys open the pause before slow motion (which then cannot start behind it), are
// refused during it, and open it again once it has run out; closing gives full speed back.
TEST_F(InGameUITest, BackKeysPauseBeforeAndAfterSlowMotionButNotDuringIt) {
    WriteChapter(1, {LevelText()});
    Play(1, 0);
    Seconds(2.5);
    PlayerCharacter* character = PlayerCharacter::Instance();
    ASSERT_NE(character, nullptr);
    // Built inside the test because the device numbers are known only after SetUp.
    const struct {
        const char* name;
        int device;
        const char* control;
    } keys[] = {
        {"Escape", keyboard, "escape"}, {"a phone's back key", keyboard, "back"}, {"a pad's Back", gamepad, "select"}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        // Opens and closes the pause with the same key. An ASSERT in here leaves only the lambda,
        // not the test.
        const auto pauseAndResume = [&] {
            Key(key.device, key.control);
            Frames(2);
            ASSERT_NE(UI::PauseUI::Instance(), nullptr);
            EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
            character->StartSlow();
            EXPECT_FALSE(character->NowSlowMotion()) << "not behind the pause";
            Key(key.device, key.control);
            Frames(1);
            ASSERT_EQ(UI::PauseUI::Instance(), nullptr);
            EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
        };
        pauseAndResume();
        character->StartSlow();
        ASSERT_TRUE(character->NowSlowMotion());
        Key(key.device, key.control);
        Frames(2);
        EXPECT_EQ(UI::PauseUI::Instance(), nullptr) << "refused during slow motion";
        // Still the speed of slow motion: the refused pause left the clock alone.
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.2f);
        Seconds(3.1);
        ASSERT_FALSE(character->NowSlowMotion()) << "the budget ran out";
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
        pauseAndResume();
        // The next key starts slow motion again, which needs some budget.
        Seconds(2);  // the budget refills
    }
}

TEST_F(InGameUITest, QuitUnpausesFirstThenAsksForTheTitle) {
    // The cover that quitting fades in, clear at first. It is made by hand before the level
    // starts.
    auto& cover = engine::SceneObject::Create("Fader");
    cover.Attach<engine::ui::Canvas>();
    cover.Attach<engine::ui::CanvasGroup>().SetAlpha(0);
    UI::Fader& fader = cover.Attach<UI::Fader>();
    WriteChapter(1, {LevelText()});
    // An empty scene is enough: only the change to it is tested.
    engine::SceneManager::Register("Title", [](engine::Scene&) {});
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
    // Quitting takes effect in order: the pause screen closes and gives the clock back, and only
    // then does the scene change begin, one frame later.
    EXPECT_FALSE(GameManager::NowSceneChanging()) << "the fade waits for the screen to close";
    Frames(1);
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    EXPECT_FALSE(GameManager::NowPaused());
    EXPECT_TRUE(GameManager::NowSceneChanging());
    // At 0.9 s the old scene is still active under a cover more than half opaque; by 1.1 s and a
    // frame the title has taken over.
    Seconds(0.9);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "InGame");
    EXPECT_GT(fader.CanvasGroup()->Alpha(), 0.5f);
    Seconds(0.2);
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Title");
    EXPECT_EQ(UI::PauseUI::Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// Scene changes racing the clear's own fades: whichever fade wins, the change happens and
// later changes are not dropped.
class SceneChangeRaceTest : public InGameUITest {
protected:
    void SetUp() override {
        InGameUITest::SetUp();
        auto& cover = engine::SceneObject::Create("Fader");
        cover.Attach<engine::ui::Canvas>();
        cover.Attach<engine::ui::CanvasGroup>().SetAlpha(0);
        fader = &cover.Attach<UI::Fader>();
        // Again calls SetUp on the same fixture object, so the scenes of the previous case would
        // otherwise still be listed.
        loaded.clear();
        for (const char* scene : {"Title", "Chapter1 Cutscene", "Chapter4 Cutscene"}) {
            // Notes each load in order, which lets the tests tell one change from two.
            engine::SceneManager::Register(scene, [this, scene](engine::Scene&) { loaded.push_back(scene); });
        }
    }
    // Gives the next case of a loop a fresh game, as googletest does only between tests. The old
    // game must be torn down before the registry is reset, and set up again after it. It also runs
    // after the last case, which leaves a live game for the final TearDown.
    void Again() {
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        loadCompletes = 0;
    }
    // The change came through and the game is free to change scenes again.
    void ExpectSettledIn(const std::string& scene) {
        // Comparing the whole list also catches a scene that was loaded twice or a second one that
        // came after it.
        ASSERT_EQ(loaded, std::vector<std::string>{scene});
        EXPECT_EQ(engine::SceneManager::ActiveName(), scene);
        EXPECT_FALSE(GameManager::NowSceneChanging());
        EXPECT_FLOAT_EQ(fader->CanvasGroup()->Alpha(), 0.0f);
        GameManager::LoadScene("Title", 1);
        RealSeconds(2.5);
        // Counted instead of compared by name, because the first change may have gone to the title
        // too.
        EXPECT_EQ(loaded.size(), 2u) << "a later scene change is not dropped";
        EXPECT_FALSE(GameManager::NowSceneChanging());
    }

    UI::Fader* fader = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(SceneChangeRaceTest, QuittingFromThePauseSoonAfterAClearGoesToTheTitle) {
    // Through the beat, the fade out and the next level's wait under the cover.
    for (int offset : {0, 10, 44, 45, 46, 60, 80, 95, 110}) {
        SCOPED_TRACE("pause " + std::to_string(offset) + " frames after the clear");
        // The second level matters: clearing the last one would leave for the chapter's scene
        // instead of the next level.
        WriteChapter(1, {LevelText(), LevelText()});
        UI::InGameUI& ui = Play(1, 0);
        Seconds(2.1);
        manager->Clear();
        Frames(offset);
        ClickPauseButton(ui);
        Frames(2);
        ASSERT_NE(UI::PauseUI::Instance(), nullptr);
        UI::PauseUI::Instance()->QuitGame();
        // Long enough for the clear's fade and the quit's fade to have both ended, whichever came
        // first.
        RealSeconds(4);
        ExpectSettledIn("Title");
        Again();
    }
}

TEST_F(SceneChangeRaceTest, TheLastLevelOfAChapterLeavesForItsSceneWhateverTheFrame) {
    const struct {
        int chapter;
        const char* flag;  // set before the clear, or null
        const char* scene;
    } cases[] = {
        {1, nullptr, "Chapter1 Cutscene"},
        {4, nullptr, "Chapter4 Cutscene"},
        {4, "watchOutro", "Title"},
    };
    for (const auto& c : cases) {
        for (int offset = 0; offset < 6; ++offset) {
            SCOPED_TRACE(std::string(c.scene) + ", cleared " + std::to_string(offset) + " frames later");
            // With a single level in the chapter, clearing level 0 ends the chapter.
            WriteChapter(c.chapter, {LevelText()});
            // Set anew in each round, since Again has rebuilt the game, and before the clear that
            // picks the scene. In chapter 4 it leads to the title instead of the cutscene.
            if (c.flag) GameManager::SaveData().boolVars[c.flag] = true;
            Play(c.chapter, 0);
            Seconds(2.1);
            Engine::RunFrames(offset);  // frames of 1/60 s: the clear falls between physics steps
            manager->Clear();
            RealSeconds(4);
            ExpectSettledIn(c.scene);
            Again();
        }
    }
}

}  // namespace

namespace {

// Frames of 1/60 s, as the game runs them, from a clear until the fader starts to cover.
int FramesUntilTheFade(const UI::Fader& fader) {
    // The cover must be clear when this is called, or it returns 1 at once. It gives up after 120
    // frames, two seconds, with -1, which fails the callers' checks.
    for (int frame = 1; frame <= 120; ++frame) {
        Engine::RunFrame();
        if (fader.CanvasGroup()->Alpha() > 0) return frame;
    }
    return -1;
}

TEST_F(SceneChangeRaceTest, AClearHoldsABeatOfLevelClearOverTheExitBeforeTheFade) {
    // The exit stands at x = 6, where she walks into it without input. The two further levels are
    // for the clears below.
    WriteChapter(1, {LevelText().With("Exit", {6}), LevelText(), LevelText()});
    UI::InGameUI& ui = Play(1, 0);
    int clearedAt = -1;
    manager->OnCleared.Add([&] { clearedAt = engine::Time::FrameCount(); });
    Seconds(2);
    // Stops on the frame of the clear, so that the beat is measured from its start; 200 frames is
    // the limit if she never gets there.
    for (int i = 0; i < 200 && clearedAt < 0; ++i) Frames(1);
    ASSERT_GE(clearedAt, 0) << "she never reached the exit";
    EXPECT_TRUE(Awake(ui.clearCanvas));
    EXPECT_EQ(TextOf(ui.clearText), "Level clear");
    const engine::Camera& camera = *CameraSystem::CameraSet::Instance()->mainCam;
    // The exit is in world units and the banner in pixels, so the foot of the exit is projected
    // before the two are compared.
    const engine::Vector3 exitFoot = camera.ProjectToScreen({6, 0, 0}, engine::ui::Screen::Size());
    const engine::ui::Bounds banner = ui.clearBanner->ScreenArea();
    EXPECT_NEAR(banner.Center().x, exitFoot.x, 2);
    EXPECT_GT(banner.min.y, exitFoot.y) << "over the exit";

    const int beat = FramesUntilTheFade(*fader);
    // Between half a second and a second at 60 frames per second.
    EXPECT_GE(beat, 30);
    EXPECT_LE(beat, 60);
    EXPECT_TRUE(Awake(ui.clearCanvas)) << "through the fade";
    EXPECT_FLOAT_EQ(ui.clearCanvas->CanvasGroup()->Alpha(), 1.0f);
    // Time for the fade and the load of the next level; the banner must outlast the first and go
    // with the second.
    RealSeconds(2.2);
    ASSERT_EQ(manager->StageLevel(), 1);
    EXPECT_FALSE(Awake(ui.clearCanvas)) << "gone once the next level has loaded";

    // The same beat in slow motion and in a pause: it is counted in frames.
    Seconds(3);
    // Game time runs at 0.2 here. If the beat followed it, 40 frames would become 200, past the
    // limit of FramesUntilTheFade.
    PlayerCharacter::Instance()->StartSlow();
    ASSERT_TRUE(PlayerCharacter::Instance()->NowSlowMotion());
    manager->Clear();
    EXPECT_EQ(FramesUntilTheFade(*fader), beat);
    RealSeconds(8);
    ASSERT_EQ(manager->StageLevel(), 2);
    manager->Clear();
    GameManager::SetPause(true);
    // The whole beat passes while the game is paused. Had the pause held the count, the fade would
    // still be a full beat away and not show on the very next frame.
    Engine::RunFrames(beat);
    GameManager::SetPause(false);
    EXPECT_EQ(FramesUntilTheFade(*fader), 1);
}

}  // namespace

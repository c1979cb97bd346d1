#include "player/MobileInputUI.h"

#include <gtest/gtest.h>

#include "content/scenes/MobileInputUIScene.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "cutscene/CutsceneManager.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerCharacter.h"

namespace {

using engine::Engine;
using engine::InputFeed;
namespace ui = engine::ui;

constexpr ui::PointerId kFinger = 7;

// The controls' scene as the game builds it, over the heroine.
class MobileInputUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
        GameManager::Instance();
        UUtil::Instance();
        content::RegisterMobileInputUIScene();
        content::RegisterEffectTemplates();
        content::RegisterPlayerTemplate();
        character = engine::Assets::Spawn("Player")->Find<PlayerCharacter>();
        PlayerCharacter::SetNowInPlay(true);
        touch = InputFeed::Connect(engine::DeviceKind::Touchscreen);
        keyboard = InputFeed::Connect(engine::DeviceKind::Keyboard);
    }
    void TearDown() override { Engine::Reset(); }

    MobileInputUI& Open() {
        MobileInputUI* loaded = nullptr;
        UI::UIScene<MobileInputUI>::Load([&](MobileInputUI* instance) { loaded = instance; });
        Engine::RunFrame();
        EXPECT_NE(loaded, nullptr);
        return *loaded;
    }

    static engine::Vector2 CentreOf(const engine::Component& element) {
        return element.Object().Find<ui::UiRect>()->ScreenArea().Center();
    }

    // A finger down and up at `where`, reported the way the touch backend does.
    void Tap(engine::Vector2 where) {
        ui::EventSystem::PointerPressed(kFinger, where);
        InputFeed::Press(touch, "primaryTouch/press");
        Engine::RunFrame();
        ui::EventSystem::PointerReleased(kFinger, where);
        InputFeed::Release(touch, "primaryTouch/press");
        Engine::RunFrame();
    }
    void Key(const char* control) {
        InputFeed::Press(keyboard, control);
        Engine::RunFrame();
        InputFeed::Release(keyboard, control);
        Engine::RunFrame();
    }
    static void Seconds(double seconds) { Engine::RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // A level before this one, in which the player touched the screen.
    void TouchInAnEarlierLevel() {
        const bool seen = GameManager::SaveData().boolVars["watchTutorial"];
        GameManager::SaveData().boolVars["watchTutorial"] = true;
        Open();
        Tap(kMiddle);
        UI::UIScene<MobileInputUI>::UnLoad({});
        Engine::RunFrame();
        GameManager::SaveData().boolVars["watchTutorial"] = seen;
    }
    static bool TutorialShown(const MobileInputUI& controls) { return controls.tutorialCanvas->Object().IsActive(); }

    PlayerCharacter* character = nullptr;
    int touch = 0;
    int keyboard = 0;
    const engine::Vector2 kMiddle{640, 420};
};

TEST_F(MobileInputUITest, WithoutATouchTheControlsStayHiddenAndNoTutorialComes) {
    MobileInputUI& controls = Open();
    ui::CanvasGroup* group = controls.CanvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(ui::EventSystem::ReceiverAt(CentreOf(*controls.jumpButton)), nullptr) << "the mouse passes through";
    Key("space");
    ui::EventSystem::PointerPressed(ui::kMousePointer, CentreOf(*controls.jumpButton));
    Seconds(10);
    EXPECT_FALSE(TutorialShown(controls));
    EXPECT_FALSE(GameManager::NowPaused());
    EXPECT_FALSE(GameManager::SaveData().boolVars["watchTutorial"]);
    EXPECT_FALSE(MobileInputUI::TouchSeen());

    // The first touch shows the controls, and the tutorial follows 2.1 s of play later.
    Tap(kMiddle);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(ui::EventSystem::ReceiverAt(CentreOf(*controls.jumpButton)), controls.jumpButton.Get());
    Seconds(2.0);
    EXPECT_FALSE(TutorialShown(controls));
    Seconds(0.2);
    EXPECT_TRUE(TutorialShown(controls));
    EXPECT_TRUE(GameManager::NowPaused());
    EXPECT_TRUE(engine::SaveStore::Main().Has("SaveData")) << "the flag is saved when page 1 opens";
    EXPECT_TRUE(GameManager::SaveData().boolVars["watchTutorial"]);
}

TEST_F(MobileInputUITest, TutorialPagesTurnOnTapsAfterTheFirstPulseAndSlowEndsIt) {
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    EXPECT_FLOAT_EQ(controls.CanvasGroup()->Alpha(), 1.0f) << "shown at once in a later level";
    Seconds(2.2);
    ASSERT_TRUE(controls.NowJumpTutorial());
    EXPECT_TRUE(controls.jumpButtonDescription->IsEnabled());
    EXPECT_TRUE(controls.jumpButtonHighlight->IsEnabled());
    EXPECT_FALSE(controls.slowButton->IsEnabled());
    EXPECT_FALSE(controls.slowButtonDescription->IsEnabled());

    Tap(kMiddle);  // within the first pulse
    EXPECT_TRUE(controls.NowJumpTutorial());
    Seconds(0.5);
    EXPECT_TRUE(controls.NowTutorialInteractable());
    EXPECT_LT(controls.jumpButtonHighlight->Tint().a, 0.5f) << "the pulse runs while the game is paused";
    Tap(kMiddle);
    ASSERT_TRUE(controls.NowSlowTutorial());
    EXPECT_FALSE(controls.jumpButtonDescription->IsEnabled());
    EXPECT_FALSE(controls.jumpButton->IsEnabled());
    EXPECT_TRUE(controls.slowButton->IsEnabled());
    EXPECT_TRUE(controls.slowButtonHighlight->IsEnabled());

    Tap(CentreOf(*controls.slowButton));
    EXPECT_FALSE(controls.NowSlowTutorial());
    EXPECT_FALSE(TutorialShown(controls));
    EXPECT_FALSE(GameManager::NowPaused());
    EXPECT_FALSE(character->NowSlowMotion()) << "the press came while paused";
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(controls.jumpButton->IsEnabled());
    EXPECT_FALSE(controls.slowButtonHighlight->IsEnabled());
}

TEST_F(MobileInputUITest, JumpAndSubmitKeysTurnThePagesSoTheTutorialTrapsNoOne) {
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    Seconds(2.2);
    Key("space");
    EXPECT_TRUE(controls.NowJumpTutorial()) << "too early, as a tap would be";
    Seconds(0.5);
    Key("space");
    EXPECT_TRUE(controls.NowSlowTutorial());
    Key("enter");
    EXPECT_FALSE(TutorialShown(controls));
    EXPECT_FALSE(GameManager::NowPaused());
}

TEST_F(MobileInputUITest, ASeenTutorialNeverPausesAndClosingMidTutorialUnpauses) {
    GameManager::SaveData().boolVars["watchTutorial"] = true;
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    Seconds(5);
    EXPECT_FALSE(TutorialShown(controls));
    EXPECT_FALSE(GameManager::NowPaused());

    GameManager::SaveData().boolVars["watchTutorial"] = false;
    UI::UIScene<MobileInputUI>::UnLoad({});
    MobileInputUI& again = Open();
    Seconds(2.2);
    ASSERT_TRUE(again.NowJumpTutorial());
    UI::UIScene<MobileInputUI>::UnLoad({});
    Engine::RunFrame();
    EXPECT_FALSE(GameManager::NowPaused());
}

TEST_F(MobileInputUITest, ButtonsDriveTheHeroineOutsideCutscenes) {
    GameManager::SaveData().boolVars["watchTutorial"] = true;
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    Engine::RunFrames(200);  // the slow-motion budget is full
    const engine::Vector2 slow = CentreOf(*controls.slowButton);
    ui::EventSystem::PointerPressed(kFinger, slow);
    EXPECT_TRUE(character->NowSlowMotion());
    ui::EventSystem::PointerReleased(kFinger, slow);
    EXPECT_FALSE(character->NowSlowMotion());

    CutsceneManager::SetNowCutscenePlaying(true);
    ui::EventSystem::PointerPressed(kFinger, slow);
    EXPECT_FALSE(character->NowSlowMotion());
    ui::EventSystem::PointerReleased(kFinger, slow);
    const int jumps = character->CurrentJumpCount();
    ui::EventSystem::PointerPressed(kFinger, CentreOf(*controls.jumpButton));
    EXPECT_EQ(character->CurrentJumpCount(), jumps);
    CutsceneManager::SetNowCutscenePlaying(false);
    ui::EventSystem::PointerReleased(kFinger, CentreOf(*controls.jumpButton));
}

// Slow motion held when the tutorial opens runs out under its pause: the game stays still
// until the tutorial ends, then runs at full speed.
TEST_F(MobileInputUITest, SlowMotionEndingUnderTheTutorialLeavesTheGameStill) {
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    Seconds(1.9);
    character->StartSlow();
    ASSERT_TRUE(character->NowSlowMotion());
    Seconds(1.1);  // 0.2 s of game time: the tutorial opens
    ASSERT_TRUE(controls.NowJumpTutorial());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    Seconds(2.5);
    EXPECT_FALSE(character->NowSlowMotion()) << "the budget ran out in real time";
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f) << "behind the tutorial the game stands still";
    Key("space");
    Key("enter");
    EXPECT_FALSE(TutorialShown(controls));
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
}

}  // namespace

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
#include "platform/input/TouchDevice.h"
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
#include "platform/ui/Screen.h"
#include "settings/PlayerSettings.h"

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
        TouchDown(where);
        TouchUp(where);
    }
    void TouchDown(engine::Vector2 where, ui::PointerId finger = kFinger) {
        ui::EventSystem::PointerPressed(finger, where);
        InputFeed::Press(touch, "primaryTouch/press");
        Engine::RunFrame();
    }
    void TouchUp(engine::Vector2 where, ui::PointerId finger = kFinger) {
        ui::EventSystem::PointerReleased(finger, where);
        InputFeed::Release(touch, "primaryTouch/press");
        Engine::RunFrame();
    }
    // The tutorial's page 1, open for longer than its first pulse.
    MobileInputUI& OnPageOne() {
        TouchInAnEarlierLevel();
        MobileInputUI& controls = Open();
        Seconds(2.2);
        EXPECT_TRUE(controls.NowJumpTutorial());
        Seconds(0.5);
        return controls;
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

// Slow held as page 1 opens: page 1 switches the Slow button off, which lets go of it, so
// slow motion ends there and play resumes at full speed with no finger down.
TEST_F(MobileInputUITest, SlowHeldAsTheTutorialOpensIsLetGo) {
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    Seconds(1.9);
    const engine::Vector2 slow = CentreOf(*controls.slowButton);
    TouchDown(slow);
    ASSERT_TRUE(character->NowSlowMotion());
    Seconds(1.1);  // 0.2 s of game time: page 1 opens under the finger
    ASSERT_TRUE(controls.NowJumpTutorial());
    EXPECT_FALSE(character->NowSlowMotion()) << "the switched-off button was let go";
    TouchUp(slow);
    Seconds(0.5);
    Tap(kMiddle);
    Tap(kMiddle);
    ASSERT_FALSE(TutorialShown(controls));
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(character->NowSlowMotion());
}

// A tap anywhere turns the page, on the buttons as well as between them, and a Jump tapped on
// page 1 (as the page tells the player to) does not jump once play resumes.
TEST_F(MobileInputUITest, ATapAnywhereTurnsThePageAndJumpsNothingLater) {
    const struct {
        const char* name;
        bool jumpOnPageOne;  // else Slow
        bool jumpOnPageTwo;  // else between the buttons
    } cases[] = {{"Jump, then Jump", true, true}, {"Slow, then Jump", false, true}, {"Jump, then between", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MobileInputUI& controls = OnPageOne();
        const engine::Vector2 first = CentreOf(c.jumpOnPageOne ? *controls.jumpButton : *controls.slowButton);
        Tap(first);
        ASSERT_TRUE(controls.NowSlowTutorial());
        Tap(c.jumpOnPageTwo ? CentreOf(*controls.jumpButton) : kMiddle);
        EXPECT_FALSE(TutorialShown(controls));
        EXPECT_FALSE(GameManager::NowPaused());
        Seconds(1);
        EXPECT_EQ(character->CurrentJumpCount(), 0) << "no jump carried out of the pause";
        UI::UIScene<MobileInputUI>::UnLoad({});
        Engine::RunFrame();
        GameManager::SaveData().boolVars["watchTutorial"] = false;
    }
}

// Keys do as the buttons do: a Jump on page 1 jumps nothing later, and Slow held down to end
// page 2 starts no slow motion, as a finger on the Slow button does not.
// Whichever hears the key first, the heroine or the tutorial.
TEST_F(MobileInputUITest, KeysOnTheTutorialCarryNothingIntoPlayAsTheButtonsDo) {
    for (const bool heroineFirst : {true, false}) {
        SCOPED_TRACE(heroineFirst ? "the heroine first" : "the tutorial first");
        const auto onPageOne = [&]() -> MobileInputUI& {
            MobileInputUI& controls = OnPageOne();
            if (!heroineFirst) {
                character->Object().Deactivate();  // her keys come back after the tutorial's
                character->Object().Activate();
            }
            return controls;
        };
        MobileInputUI& controls = onPageOne();
        Key("space");
        ASSERT_TRUE(controls.NowSlowTutorial());
        InputFeed::Press(keyboard, "s");
        Engine::RunFrame();
        ASSERT_FALSE(TutorialShown(controls));
        EXPECT_FALSE(character->NowSlowMotion()) << "pressed while the game stood still";
        Seconds(1);
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
        InputFeed::Release(keyboard, "s");
        Engine::RunFrame();
        EXPECT_EQ(character->CurrentJumpCount(), 0);

        // A key that ends page 2 is no jump either; a pad's south button turns one page.
        UI::UIScene<MobileInputUI>::UnLoad({});
        Engine::RunFrame();
        GameManager::SaveData().boolVars["watchTutorial"] = false;
        MobileInputUI& again = onPageOne();
        Key("enter");
        Key("space");
        ASSERT_FALSE(TutorialShown(again));
        Seconds(1);
        EXPECT_EQ(character->CurrentJumpCount(), 0);
        UI::UIScene<MobileInputUI>::UnLoad({});
        Engine::RunFrame();
        GameManager::SaveData().boolVars["watchTutorial"] = false;
    }
}

TEST_F(MobileInputUITest, APadsSouthButtonTurnsOnePage) {
    const int pad = InputFeed::Connect(engine::DeviceKind::Gamepad);
    MobileInputUI& controls = OnPageOne();
    InputFeed::Press(pad, "buttonSouth");
    Engine::RunFrame();
    InputFeed::Release(pad, "buttonSouth");
    Engine::RunFrame();
    EXPECT_TRUE(controls.NowSlowTutorial()) << "Submit and Jump at once are one press";
}

// On a touch device the controls show from the start; elsewhere the first touch shows them,
// and either way that first touch acts.
TEST_F(MobileInputUITest, TheFirstTouchOnJumpJumps) {
    GameManager::SaveData().boolVars["watchTutorial"] = true;
    for (const bool touchDevice : {true, false}) {
        SCOPED_TRACE(touchDevice ? "a touch device" : "a first touch");
        engine::TouchDevice::SetPresent(touchDevice);
        MobileInputUI& controls = Open();
        EXPECT_FLOAT_EQ(controls.CanvasGroup()->Alpha(), touchDevice ? 1.0f : 0.0f);
        Engine::RunFrames(10);
        const int jumps = character->CurrentJumpCount();
        Tap(CentreOf(*controls.jumpButton));
        EXPECT_FLOAT_EQ(controls.CanvasGroup()->Alpha(), 1.0f);
        EXPECT_EQ(character->CurrentJumpCount(), jumps + 1);
        UI::UIScene<MobileInputUI>::UnLoad({});
        Engine::RunFrames(120);  // back on the ground
    }
}

// Both thumbs at once, a finger that slides on and off, and a cancelled touch: Slow lasts as
// long as its own finger is down, wherever that finger goes.
TEST_F(MobileInputUITest, BothThumbsSlidesAndCancelledTouchesHoldSlowByItsOwnFinger) {
    GameManager::SaveData().boolVars["watchTutorial"] = true;
    TouchInAnEarlierLevel();
    MobileInputUI& controls = Open();
    Engine::RunFrames(200);  // the slow-motion budget is full
    const engine::Vector2 slow = CentreOf(*controls.slowButton);
    const engine::Vector2 jump = CentreOf(*controls.jumpButton);
    constexpr ui::PointerId kLeft = 1, kRight = 2;

    TouchDown(slow, kLeft);
    TouchDown(jump, kRight);
    EXPECT_TRUE(character->NowSlowMotion());
    EXPECT_EQ(character->CurrentJumpCount(), 1) << "the other thumb jumps meanwhile";
    TouchUp(jump, kRight);
    EXPECT_TRUE(character->NowSlowMotion());
    ui::EventSystem::PointerMoved(kLeft, kMiddle);  // slides off
    EXPECT_TRUE(character->NowSlowMotion());
    ui::EventSystem::PointerMoved(kLeft, jump);
    EXPECT_EQ(character->CurrentJumpCount(), 1) << "sliding onto Jump is no press";
    TouchUp(jump, kLeft);
    EXPECT_FALSE(character->NowSlowMotion()) << "let go away from the button";

    Engine::RunFrames(200);
    TouchDown(kMiddle, kLeft);
    ui::EventSystem::PointerMoved(kLeft, slow);  // slides on
    EXPECT_FALSE(character->NowSlowMotion()) << "sliding onto Slow is no press";
    TouchUp(slow, kLeft);

    TouchDown(slow, kLeft);
    ASSERT_TRUE(character->NowSlowMotion());
    ui::EventSystem::PointerLost(kLeft);  // the system cancelled the touch
    EXPECT_FALSE(character->NowSlowMotion());
}

}  // namespace

namespace {

// A layout restored from the store, or changed on the settings screen, moves the live buttons
// and their glows at once, and a resize keeps them on the screen.
TEST_F(MobileInputUITest, TheButtonsFollowTheTouchLayoutInForce) {
    MobileInputUI& controls = Open();
    settings::PlayerSettings stored;
    stored.touch.size = 150;
    stored.touch.jump = {false, true, {600, 250}};
    stored.Write(engine::SaveStore::Main());
    settings::PlayerSettings::Restore();
    Engine::RunFrame();
    const auto jump = controls.jumpButton->Object().Find<ui::UiRect>()->ScreenArea();
    EXPECT_EQ(jump.Center(), (engine::Vector2{600, 720 - 250}));
    EXPECT_FLOAT_EQ(jump.size.x, 315);
    EXPECT_EQ(controls.jumpButtonHighlight->Object().Find<ui::UiRect>()->ScreenArea().Center(), jump.Center());
    EXPECT_EQ(CentreOf(*controls.slowButton), (engine::Vector2{157.5f, 157.5f})) << "pulled in to stay whole";

    ui::Screen::SetSize({720, 1600});
    Engine::RunFrame();
    for (const engine::Component* button : {static_cast<engine::Component*>(controls.jumpButton.Get()),
                                            static_cast<engine::Component*>(controls.slowButton.Get())}) {
        const auto area = button->Object().Find<ui::UiRect>()->ScreenArea();
        EXPECT_TRUE(area.min.x >= 0 && area.min.y >= 0 && area.Max().x <= 720 && area.Max().y <= 1600);
    }
}

}  // namespace

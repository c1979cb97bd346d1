/*
 * Drives the settings screen inside the test process: arrows go in through MenuInput, pointers and
 * Submit through EventSystem, and the back key through BackKeyListener. A change is in force at
 * once on the mixer, the clock, the bindings or the touch layout, while the save store gets it
 * when the screen closes or is unloaded, and the tests check these two moments apart. Scenes come
 * and go over frames, so a few frames are run before a screen is looked up or expected gone. A
 * second fixture builds on the first for the touch page and the view in which its buttons are
 * moved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/SettingsScene.h"
#include "platform/audio/AudioPreferences.h"
#include "platform/audio/SoundMixer.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/InputFeed.h"
#include "platform/input/MenuInput.h"
#include "platform/input/PlayerInput.h"
#include "platform/runtime/Time.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "screens/BackKeyListener.h"
#include "settings/AssistMark.h"
#include "settings/SettingsScreen.h"
#include "title/TitleFixture.h"

namespace {

using engine::ui::EventSystem;
using engine::ui::NavDirection;
using settings::SettingsScreen;

// The settings screen over the title, with a mixer to hear the volumes on.
class SettingsScreenTest : public testsupport::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        folder.Write("Resources/UI Cached Data.json", R"({"pairs": []})");  // the click sounds
        content::RegisterSettingsScene();
        // The fixture keeps its own pointer to the mixer it makes current, so a test can read the
        // volumes the screen has set.
        mixer = engine::SoundMixer::CreateDefault();
        engine::SoundMixer::SetCurrent(mixer);
        engine::MenuInput::Start();
    }
    void TearDown() override {
        // The current mixer is global state and would otherwise reach into the next test.
        engine::SoundMixer::SetCurrent(nullptr);
        TitleTest::TearDown();
    }

    // Null means that no settings screen is loaded, which is how the tests see that it has closed.
    // The pointer is good only while the scene is, so look it up again after a reopening.
    static SettingsScreen* Screen() {
        const auto found = engine::SceneManager::FindAll<SettingsScreen>();
        return found.empty() ? nullptr : found.front();
    }
    // Hands the listeners a performed Cancel action directly, with no device or key binding
    // involved, so it works the same whatever the bindings are.
    static void BackKey() {
        const engine::PlayerInput input;
        BackKeyListener::InvokeBackKey({input.UI.Cancel, engine::ActionPhase::Performed, 0, {}, {}});
    }
    // Searches depth first, starting with the given object itself, and returns the first match or
    // null if the whole branch has none.
    static engine::SceneObject* FindBack(const engine::Transform& at) {
        if (at.Object().Name() == "Back Button") return &at.Object();
        for (const engine::Transform* child : at.Children()) {
            if (engine::SceneObject* found = FindBack(*child)) return found;
        }
        return nullptr;
    }

    std::shared_ptr<engine::SoundMixer> mixer;
};

TEST_F(SettingsScreenTest, KeysOpenItFromTheTitleMoveTheMusicHeardAtOnceAndTheBackKeyStoresAndCloses) {
    Title& title = OpenTitle(Record(0, 1, 0));
    engine::ui::Button& opener = ButtonNamed(title, "Settings Button");
    engine::MenuInput::Navigate(NavDirection::Down);
    ASSERT_EQ(EventSystem::Selected(), &opener);
    EventSystem::Submit();
    // The scene is added by the button's click but is there to be found only after frames have
    // run.
    Frames(2);
    SettingsScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(EventSystem::Selected(), screen->tabs[0].button.Get()) << "the Sound tab first";

    engine::MenuInput::Navigate(NavDirection::Down);
    ASSERT_EQ(EventSystem::Selected(), screen->music->button.Get());
    engine::MenuInput::Navigate(NavDirection::Up);
    EXPECT_EQ(EventSystem::Selected(), screen->tabs[0].button.Get()) << "up goes back to the page's own tab";
    EXPECT_EQ(screen->Page(), 0);
    engine::MenuInput::Navigate(NavDirection::Down);
    engine::MenuInput::Navigate(NavDirection::Left);
    // Each left takes off a tenth: 1.0, then 0.9, then 0.8.
    engine::MenuInput::Navigate(NavDirection::Left);
    EXPECT_EQ(EventSystem::Selected(), screen->music->button.Get()) << "left and right move the value, not away";
    EXPECT_FLOAT_EQ(mixer->Music()->Volume(), 0.8f) << "heard while it moves";
    // The mixer already plays at 0.8 here, so a volume in force is no sign that it has been
    // stored.
    EXPECT_FALSE(engine::SaveStore::Main().Has(engine::AudioPreferences::kStoreKey)) << "stored on closing";

    BackKey();
    Frames(2);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(EventSystem::Selected(), &opener) << "the selection goes back to the opener";
    const auto stored = engine::SaveStore::Main().Get(engine::AudioPreferences::kStoreKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_FLOAT_EQ((*stored)["musicVolume"].get<float>(), 0.8f);
    // Closing writes the assist settings as well, although this test never opened their page.
    EXPECT_TRUE(engine::SaveStore::Main().Has(settings::PlayerSettings::kAssistKey));
}

TEST_F(SettingsScreenTest, PointersTurnPagesSetSlidersWhereTheyPressAndStepChoices) {
    Title& title = OpenTitle(Record(0, 1, 0));
    Tap(ButtonNamed(title, "Settings Button").Object());
    Frames(2);
    SettingsScreen& screen = *Screen();

    // A press at 30 % of the track, released at 60 %: the value follows to the release.
    const engine::ui::Bounds track = screen.effects->track->Object().Find<engine::ui::UiRect>()->ScreenArea();
    // The height stays at the middle of the track for both events, so only x decides the value. On
    // a track from 400 to 600 the press would be at 460 and the release at 520.
    const float y = track.Center().y;
    EventSystem::PointerPressed(engine::ui::kMousePointer, {track.min.x + track.size.x * 0.3f, y});
    EXPECT_FLOAT_EQ(mixer->Effects()->Volume(), 0.3f);
    EXPECT_EQ(EventSystem::Selected(), screen.effects->button.Get());
    EventSystem::PointerReleased(engine::ui::kMousePointer, {track.min.x + track.size.x * 0.6f, y});
    // The slider takes its value from the release point too, with no move event between the two.
    EXPECT_FLOAT_EQ(mixer->Effects()->Volume(), 0.6f);

    Tap(screen.tabs[1].button->Object());
    Frames(1);
    EXPECT_EQ(screen.Page(), 1);
    // A control on a page that is not shown must not be usable, or the arrows could select
    // something she cannot see.
    EXPECT_FALSE(screen.music->button->IsUsable()) << "the Sound page is hidden";
    ASSERT_TRUE(screen.fullscreen->button->IsUsable());
    Tap(screen.fullscreen->Object());
    EXPECT_TRUE(screen.Working().window.fullscreen);
    // Selected directly, as the arrows act on whichever control holds the selection.
    EventSystem::Select(screen.windowSize->button.Get());
    engine::MenuInput::Navigate(NavDirection::Left);  // from 1280 x 720
    EXPECT_EQ(screen.Working().window.width, 960);
    engine::MenuInput::Navigate(NavDirection::Left);  // round to the largest
    // The choices form a ring: one step left of 960, the smallest, comes 1920.
    EXPECT_EQ(screen.Working().window.width, 1920);
    // The working copy and the setting in force are separate, so each is checked after the tap.
    Tap(screen.showTimer->Object());
    EXPECT_TRUE(screen.Working().showTimer);
    EXPECT_TRUE(settings::PlayerSettings::TimerShown()) << "in force at once";

    // Moving along the tabs turns the pages too.
    EventSystem::Select(screen.tabs[1].button.Get());
    engine::MenuInput::Navigate(NavDirection::Right);
    EXPECT_EQ(screen.Page(), 2);
    engine::MenuInput::Navigate(NavDirection::Down);
    ASSERT_EQ(EventSystem::Selected(), screen.gameSpeed->button.Get());
    // For the speed, right means slower: one step from full speed gives 0.9. It has to reach the
    // engine's clock as well as GameManager.
    engine::MenuInput::Navigate(NavDirection::Right);
    EXPECT_FLOAT_EQ(GameManager::GameSpeed(), 0.9f);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.9f);
    // The ghost starts out shown, so the tap below has to turn it off; were it hidden already, the
    // last check would prove nothing.
    ASSERT_TRUE(settings::PlayerSettings::GhostShown());
    Tap(screen.ghost->Object());
    EXPECT_FALSE(screen.Working().ghost);
    EXPECT_FALSE(settings::PlayerSettings::GhostShown());
}

// Over the pause screen, the back key closes the settings first and the pause after; closing
// with the Back button leaves the next back key to the pause.
TEST_F(SettingsScreenTest, TheBackKeyClosesOnlyTheTopScreen) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "closed by its button" : "closed by the back key");
        // Counts the clicks on Resume, and so how many back keys got through to the pause.
        int resumed = 0;
        auto& resume = engine::SceneObject::Create("Resume");
        resume.Attach<engine::ui::Button>().Clicked().Add([&resumed] { ++resumed; });
        // Attached before the settings scene is added, so the screen's own listener comes later
        // and lies on top.
        resume.Attach<BackKeyListener>();
        GameManager::AddScene(SettingsScreen::kSceneName);
        Frames(2);
        ASSERT_NE(Screen(), nullptr);

        if (byButton) {
            // FindBack is dereferenced at once: the screen must hold an object named exactly "Back
            // Button".
            Tap(*FindBack(Screen()->GetTransform()));
        } else {
            BackKey();
        }
        Frames(2);
        EXPECT_EQ(Screen(), nullptr);
        // One back key closes one screen; if it went on to the pause as well, the count would
        // already be 1.
        EXPECT_EQ(resumed, 0);
        BackKey();
        EXPECT_EQ(resumed, 1) << "the next back key reaches the pause";
        // The click handler holds a reference to this round's counter, so the button has to be
        // gone before the next round starts.
        resume.Destroy();
        Frames(1);
    }
}

TEST_F(SettingsScreenTest, AScreenLeftOpenStoresItsChangesWhenItGoes) {
    GameManager::AddScene(SettingsScreen::kSceneName);
    Frames(2);
    Screen()->music->Set(0.5f);
    // Unloaded from outside, with neither Back nor the back key, so the storing has to come from
    // the screen's own end.
    GameManager::UnLoadScene(SettingsScreen::kSceneName);
    Frames(2);
    const auto stored = engine::SaveStore::Main().Get(engine::AudioPreferences::kStoreKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_FLOAT_EQ((*stored)["musicVolume"].get<float>(), 0.5f);
}

TEST_F(SettingsScreenTest, AScreenStartedOnItsOwnGoesToTheTitleWhenClosed) {
    GameManager::LoadScene(SettingsScreen::kSceneName, 0);
    Frames(3);
    ASSERT_NE(Screen(), nullptr);
    BackKey();
    // Closing here changes to another scene instead of uncovering one below, which takes longer
    // than the two frames used elsewhere.
    Seconds(1.5);
    EXPECT_EQ(engine::SceneManager::ActiveName(), content::kTitleScene);
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(SettingsScreenTest, TheControlsPageWaitsForTheNextKeyOrButtonSwapsConflictsAndStoresOnClosing) {
    using engine::ActionBindings;
    using engine::BindableAction;
    GameManager::AddScene(SettingsScreen::kSceneName);
    Frames(2);
    SettingsScreen& screen = *Screen();
    Tap(screen.tabs[3].button->Object());
    Frames(1);
    settings::ControlsPage& page = *screen.controls;
    // Both devices are connected by hand, as the page listens to real key and button presses and
    // not to menu moves.
    const int keyboard = engine::InputFeed::Connect(engine::DeviceKind::Keyboard);
    const int pad = engine::InputFeed::Connect(engine::DeviceKind::Gamepad);
    // A frame runs after the press and another after the release, so the page sees each on its
    // own.
    auto press = [](int device, const char* control) {
        engine::InputFeed::Press(device, control);
        Frames(1);
        engine::InputFeed::Release(device, control);
        Frames(1);
    };
    // The control's name must be one that FindControl knows for that kind of device, as the result
    // is dereferenced unchecked.
    auto holds = [](BindableAction action, engine::DeviceKind kind, const char* control) {
        return ActionBindings::Current().Holds(action, *engine::FindControl(kind, control));
    };

    Tap(page.slots[0].button->Object());  // Jump's first key
    EXPECT_TRUE(page.IsWaiting());
    EXPECT_EQ(page.Message(), "Press a key for Jump (Escape keeps it)");
    press(keyboard, "s");
    // S belonged to Slow and Space to Jump. Taking S gives Space to Slow in exchange, so neither
    // action is left without a key.
    EXPECT_EQ(page.Message(), "Jump and Slow swapped S");
    EXPECT_EQ(page.slots[0].text->Content(), "S");
    EXPECT_TRUE(holds(BindableAction::Jump, engine::DeviceKind::Keyboard, "s")) << "in force at once";
    EXPECT_TRUE(holds(BindableAction::Slow, engine::DeviceKind::Keyboard, "space"));
    EXPECT_EQ(EventSystem::Selected(), page.slots[0].button.Get()) << "the S taken did not move down";

    // Choose starts the wait without a tap. Jump already has S from the swap, so that is what
    // Escape has to keep.
    page.Choose(0);
    press(keyboard, "escape");
    EXPECT_FALSE(page.IsWaiting());
    EXPECT_NE(Screen(), nullptr) << "Escape ends the wait, not the screen";
    EXPECT_TRUE(holds(BindableAction::Jump, engine::DeviceKind::Keyboard, "s"));

    EventSystem::Select(page.slots[3].button.Get());  // Jump's second gamepad button
    EventSystem::Submit();
    press(pad, "rightShoulder");
    // The new button replaces buttonEast in the second slot; buttonSouth in the first is left
    // alone, as the stored list shows further down.
    EXPECT_TRUE(holds(BindableAction::Jump, engine::DeviceKind::Gamepad, "rightShoulder"));
    EXPECT_FALSE(holds(BindableAction::Jump, engine::DeviceKind::Gamepad, "buttonEast"));

    BackKey();
    Frames(2);
    const auto stored = engine::SaveStore::Main().Get("Settings.Controls");
    ASSERT_TRUE(stored.has_value());
    // Slots are stored in order and an empty one as null, so a lone first key stays first: keys
    // are S and nothing.
    EXPECT_EQ((*stored)["jump"].dump(), R"({"keys":["s",null],"buttons":["buttonSouth","rightShoulder"]})");

    GameManager::AddScene(SettingsScreen::kSceneName);
    Frames(2);
    Tap(Screen()->tabs[3].button->Object());
    Frames(1);
    Tap(Screen()->controls->reset->Object());
    // The stored swap is in force when the screen opens again, so the reset has something to undo,
    // for Slow as well as Jump.
    EXPECT_TRUE(ActionBindings::Current() == ActionBindings::Defaults());
    EXPECT_EQ(Screen()->controls->slots[0].text->Content(), "Space");
}

TEST_F(SettingsScreenTest, TheInGameMarkShowsWhileTheGameRunsSlower) {
    auto& display = engine::SceneObject::Create("Display");
    auto& group = engine::SceneObject::Create("Mark", &display.GetTransform()).Attach<engine::ui::CanvasGroup>();
    // The mark looks after a group on a child object, so the component itself stays active while
    // the mark is invisible.
    display.Attach<settings::AssistMark>().mark = engine::Ref<engine::ui::CanvasGroup>(group);
    Frames(1);
    EXPECT_EQ(group.Alpha(), 0) << "no assist, no mark";
    GameManager::SetGameSpeed(0.7f);
    // The mark follows the speed frame by frame; a change shows in the alpha only after the next
    // frame.
    Frames(1);
    EXPECT_EQ(group.Alpha(), 1);
    // Full speed hides the mark, and it also leaves the static game speed at its normal value.
    GameManager::SetGameSpeed(1);
    Frames(1);
    EXPECT_EQ(group.Alpha(), 0);
}

}  // namespace

namespace {

using settings::TouchLayout;

class TouchPageTest : public SettingsScreenTest {
protected:
    // Ends with the touch page in view and returns the loaded screen; the reference goes stale
    // when the scene is unloaded.
    SettingsScreen& OpenTouchPage() {
        GameManager::AddScene(SettingsScreen::kSceneName);
        Frames(2);
        SettingsScreen& screen = *Screen();
        Tap(screen.tabs[4].button->Object());
        Frames(1);
        // A check that does not stop the test, since GoogleTest's ASSERT macros cannot be used in
        // a function that returns a value.
        EXPECT_EQ(screen.Page(), 4);
        return screen;
    }
    static engine::Vector2 CentreOf(const engine::ui::Button& button) {
        return button.Object().Find<engine::ui::UiRect>()->ScreenArea().Center();
    }
    // Reads the layout from the store, not the one in force, so a test can tell a change that is
    // merely applied from one that is saved.
    static TouchLayout Stored() {
        return settings::PlayerSettings::Read(engine::SaveStore::Main()).touch;
    }
};

TEST_F(TouchPageTest, ADragMovesAButtonInForceAtOnceAndStoredOnClosing) {
    SettingsScreen& screen = OpenTouchPage();
    Tap(screen.editPlaces->Object());
    Frames(1);
    settings::TouchEditView& view = *screen.touchEdit;
    ASSERT_TRUE(view.IsOpen());
    EXPECT_FALSE(screen.touchSize->button->IsUsable()) << "the page is hidden under the view";
    // The 153 is the margin of 48 plus 105, half of a button 210 wide.
    const engine::Vector2 jump = CentreOf(*view.jumpButton);
    EXPECT_EQ(jump, (engine::Vector2{1280 - 153, 153})) << "where it is in play";

    // Grabbed off its middle: the button keeps the grab, it does not jump under the finger.
    const engine::Vector2 grab = jump + engine::Vector2{30, -20};
    // Any pointer number but the mouse's would do; the moves and the release must carry the same
    // one to belong to this drag.
    EventSystem::PointerPressed(7, grab);
    EventSystem::PointerMoved(7, grab + engine::Vector2{-200, 100});
    EventSystem::PointerMoved(7, grab + engine::Vector2{-400, 200});
    EventSystem::PointerReleased(7, grab + engine::Vector2{-400, 200});
    EventSystem::PointerMoved(engine::ui::kMousePointer, {20, 20});  // later moves carry nothing
    // The centre goes from 1127, 153 to 727, 353: the distance the finger went, without the 30,
    // -20 of the grab.
    EXPECT_EQ(CentreOf(*view.jumpButton), (jump + engine::Vector2{-400, 200}));
    EXPECT_EQ(EventSystem::Selected(), view.jumpButton.Get());
    EXPECT_EQ(CentreOf(*view.slowButton), (engine::Vector2{153, 153})) << "the other stays";
    const TouchLayout moved = TouchLayout::Current();
    EXPECT_TRUE(moved.jump.right);
    // Kept as a distance from the right edge: 1280 - 727 = 553.
    EXPECT_EQ(moved.jump.offset, (engine::Vector2{553, 353}));

    // Dragged onto Slow, it stops clear of it.
    EventSystem::PointerPressed(engine::ui::kMousePointer, CentreOf(*view.jumpButton));
    // The drop would put Jump's centre at 160, 160, only 7 units from Slow's at 153, 153, so the
    // two would overlap.
    EventSystem::PointerMoved(engine::ui::kMousePointer, {160, 160});
    EventSystem::PointerReleased(engine::ui::kMousePointer, {160, 160});
    const auto boxes = TouchLayout::Current().Placed({1280, 720}, 1, {});
    // Clear on either axis is enough: Jump ends wholly above Slow or wholly to its right.
    EXPECT_TRUE(boxes.jump.Max().y <= boxes.slow.min.y || boxes.jump.min.x >= boxes.slow.Max().x);

    BackKey();
    Frames(1);
    EXPECT_FALSE(view.IsOpen()) << "the back key closes the view first";
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(EventSystem::Selected(), screen.editPlaces.Get());
    // Closing the view keeps the new places in force but writes nothing, so the store still gives
    // the default layout.
    EXPECT_TRUE(Stored() == TouchLayout{}) << "stored when the screen closes";
    BackKey();
    Frames(2);
    EXPECT_TRUE(Stored() == TouchLayout::Current());
}

TEST_F(TouchPageTest, KeysPickAButtonUpMoveItInStepsAndPutItDown) {
    SettingsScreen& screen = OpenTouchPage();
    engine::MenuInput::Navigate(NavDirection::Down);
    ASSERT_EQ(EventSystem::Selected(), screen.touchSize->button.Get());
    engine::MenuInput::Navigate(NavDirection::Right);
    engine::MenuInput::Navigate(NavDirection::Right);
    // Two steps of 10 from 100 %.
    EXPECT_EQ(TouchLayout::Current().size, 120) << "the size in force at once";
    engine::MenuInput::Navigate(NavDirection::Down);
    ASSERT_EQ(EventSystem::Selected(), screen.editPlaces.Get());
    EventSystem::Submit();
    Frames(1);
    settings::TouchEditView& view = *screen.touchEdit;
    ASSERT_TRUE(view.IsOpen());
    ASSERT_EQ(EventSystem::Selected(), view.jumpButton.Get());

    EventSystem::Submit();  // picks Jump up
    ASSERT_TRUE(view.IsHolding());
    const engine::Vector2 before = CentreOf(*view.jumpButton);
    engine::MenuInput::Navigate(NavDirection::Left);
    engine::MenuInput::Navigate(NavDirection::Left);
    engine::MenuInput::Navigate(NavDirection::Up);
    EXPECT_EQ(EventSystem::Selected(), view.jumpButton.Get()) << "the arrows move it, not the selection";
    const float step = settings::TouchEditView::kStep;
    // y grows upwards, so one step up adds to it: two steps left and one up in all.
    EXPECT_EQ(CentreOf(*view.jumpButton), (before + engine::Vector2{-2 * step, step}));
    for (int i = 0; i < 6; ++i) engine::MenuInput::Navigate(NavDirection::Right);
    // Six steps right would carry it past the edge, but the whole button has to stay on screen: at
    // 120 % it is 252 wide, so its centre stops at 1280 - 126 = 1154.
    EXPECT_FLOAT_EQ(CentreOf(*view.jumpButton).x, 1280 - TouchLayout::kButtonSide * 1.2f / 2)
        << "held at the screen's edge";

    EventSystem::Submit();  // puts it down
    EXPECT_FALSE(view.IsHolding());
    // The same key that moved the button a moment ago must now move the selection, and leave the
    // place alone.
    engine::MenuInput::Navigate(NavDirection::Left);
    EXPECT_NE(EventSystem::Selected(), view.jumpButton.Get()) << "the arrows move the selection again";
    const TouchLayout placed = TouchLayout::Current();
    EXPECT_EQ(placed.size, 120);
    EXPECT_NE(placed.jump, TouchLayout{}.jump);

    view.Reset();
    EXPECT_EQ(TouchLayout::Current().jump, TouchLayout{}.jump);
    EXPECT_EQ(TouchLayout::Current().size, 120) << "the view resets the places only";
    // The view has to close first: the page's own reset button lies hidden under it.
    BackKey();
    Frames(1);
    Tap(screen.resetTouch->Object());
    // Unlike the view's reset, the page's takes the size back too, in the layout in force and in
    // the screen's working copy.
    EXPECT_TRUE(TouchLayout::Current() == TouchLayout{});
    EXPECT_TRUE(screen.Working().touch == TouchLayout{});
}

// The pause under the settings screen is hidden while the view shows, and shows again however
// the view goes: closed, or with the whole screen.
TEST_F(TouchPageTest, TheViewHidesThePauseBehindItUntilItGoes) {
    auto& pause = engine::SceneObject::Create("Pause");
    auto& pauseCanvas = pause.Attach<engine::ui::Canvas>();
    // The pause lies far above the in-game display; only the one above has to give way to the
    // view.
    pauseCanvas.SetSortOrder(100);
    auto& display = engine::SceneObject::Create("Display").Attach<engine::ui::Canvas>();
    display.SetSortOrder(20);
    for (const bool closeScreen : {false, true}) {
        SCOPED_TRACE(closeScreen ? "the screen unloaded" : "the view closed");
        SettingsScreen& screen = OpenTouchPage();
        // Opened by a direct call, and the pause has to be hidden at once, before another frame
        // runs.
        screen.EditTouchPlaces();
        EXPECT_FALSE(pauseCanvas.IsEnabled());
        EXPECT_TRUE(display.IsEnabled()) << "the in-game display shows as in play";
        if (closeScreen) {
            GameManager::UnLoadScene(SettingsScreen::kSceneName);
        } else {
            BackKey();
        }
        Frames(2);
        // If only closing the view brought the pause back, unloading the screen with the view
        // still open would leave it hidden for good.
        EXPECT_TRUE(pauseCanvas.IsEnabled());
        EXPECT_EQ(Screen() == nullptr, closeScreen);
        if (!closeScreen) {
            // The first round leaves the screen loaded, so it goes here before the second opens
            // another.
            GameManager::UnLoadScene(SettingsScreen::kSceneName);
            Frames(2);
        }
    }
}

}  // namespace

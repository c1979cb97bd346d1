/*
 * Builds small scenes by hand, steps the engine frame by frame, and checks what the widgets do to
 * canvas groups, buttons and callbacks. The fixture's helpers attach the parts a fader or page
 * works with before the widget itself. Time moves only when a test runs frames, and sixty of them
 * make about one second, so a check placed before a run shows what a call does at once. Objects
 * belong to the engine until it is reset, which the fixture does after each test and some loops do
 * after each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/ImageSpriteAnimation.h"
#include "widgets/SubCanvas.h"
#include "widgets/UIPageFolder.h"
#include "widgets/UIVibration.h"
#include "screens/BackKeyListener.h"
#include "screens/Fader.h"
#include "platform/input/PlayerInput.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using engine::Engine;
using engine::SceneObject;

namespace {

class InterfaceFramework : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so one test's objects, and the fader held as
    // the single instance, do not reach the next.
    void TearDown() override { Engine::Reset(); }

    // The canvas and its group go on before the fader, so they are there when it is attached. A
    // second call without a reset gives a fader whose object is already marked for destruction,
    // because the first one stays the instance.
    UI::Fader& MakeFader() {
        auto& o = SceneObject::Create("Fader");
        o.Attach<engine::ui::Canvas>();
        o.Attach<engine::ui::CanvasGroup>();
        return o.Attach<UI::Fader>();
    }

    // The sub-canvas goes on last, when its companions are present. The object is active, so the
    // page comes back already asleep: canvas disabled, group neither interactable nor blocking.
    KivUI::SubCanvas& MakePage(const std::string& name) {
        auto& o = SceneObject::Create(name);
        o.Attach<engine::ui::Canvas>();
        o.Attach<engine::ui::CanvasGroup>();
        o.Attach<engine::ui::UiRect>();
        return o.Attach<KivUI::SubCanvas>();
    }
};

TEST_F(InterfaceFramework, FaderBlocksFromTheStartOfOutToTheEndOfIn) {
    UI::Fader& fader = MakeFader();
    auto* group = fader.CanvasGroup();
    ASSERT_NE(group, nullptr);
    // A fade of zero length finishes inside the call, which gives the next fade a known start:
    // clear and not blocking.
    fader.In(0);
    bool covered = false;
    fader.Out(1, [&] { covered = true; });
    EXPECT_TRUE(group->BlocksPointers());
    Engine::RunFrames(30);
    EXPECT_FALSE(covered);
    EXPECT_GT(group->Alpha(), 0.0f);
    // 30 + 31 is 61 frames, one more than a second holds, so rounding in the summed frame times
    // cannot leave the fade just short of its end.
    Engine::RunFrames(31);
    EXPECT_TRUE(covered);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    fader.In(1);
    Engine::RunFrames(30);
    EXPECT_TRUE(group->BlocksPointers());
    Engine::RunFrames(31);
    EXPECT_FALSE(group->BlocksPointers());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(InterfaceFramework, FaderAtZeroDurationActsAtOnceAndIsTheOnlyOne) {
    UI::Fader& fader = MakeFader();
    bool done = false;
    // No frame runs between the call and the check, so the callback must have run inside In
    // itself.
    fader.In(0, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(fader.CanvasGroup()->BlocksPointers());
    fader.Out(0);
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(fader.Object().SurvivesSceneChanges());
    // The newcomer gives way, not the fader already in place. Its object is only marked at this
    // point, so the reference can still be read before another frame runs.
    UI::Fader& second = MakeFader();
    EXPECT_EQ(UI::Fader::Instance(), &fader);
    EXPECT_TRUE(second.Object().IsDestroyPending());
}

TEST_F(InterfaceFramework, FaderHoldsWhileGameTimeIsStopped) {
    UI::Fader& fader = MakeFader();
    fader.In(0);
    fader.Out(0.5f);
    engine::Time::SetScale(0);
    // Sixty frames would finish a half-second fade twice over. Alpha still at 0 shows that the
    // fade counts scaled time.
    Engine::RunFrames(60);
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 0.0f);
    engine::Time::SetScale(1);
    // Half a second is thirty frames; the extra one covers rounding. The fade goes on from where
    // it was held and is not restarted.
    Engine::RunFrames(31);
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 1.0f);
}

// A fade cut short by another still completes once: along with a fade the same way, when that
// one arrives; at once when the new fade goes the other way, as its end will not come.
TEST_F(InterfaceFramework, AFadeCutShortStillCompletesExactlyOnce) {
    const struct {
        const char* name;
        bool firstCovers, secondCovers;
        bool firstAtOnce;  // the first completion runs when the second fade starts
    } cases[] = {
        {"out, then out", true, true, false},
        {"out, then in", true, false, true},
        {"in, then in", false, false, false},
        {"in, then out", false, true, true},
    };
    for (const auto& c : cases) {
        // 0 starts the second fade before the first has had a frame, 59 starts it in the last
        // frame before the first would end, and 1 and 20 lie between.
        for (int offset : {0, 1, 20, 59}) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(offset) + " frames");
            UI::Fader& fader = MakeFader();
            // Starts at the far end from where the first fade goes, so that fade has the whole way
            // to travel.
            fader.CanvasGroup()->SetAlpha(c.firstCovers ? 0.0f : 1.0f);
            std::vector<std::string> order;
            // The callback outlives this call, so it copies the name and refers only to the list,
            // which lives until the round's reset.
            const auto fade = [&](bool covers, const char* name) {
                auto done = [&order, name] { order.push_back(name); };
                covers ? fader.Out(1, done) : fader.In(1, done);
            };
            fade(c.firstCovers, "first");
            Engine::RunFrames(offset);
            EXPECT_TRUE(order.empty());
            fade(c.secondCovers, "second");
            EXPECT_EQ(order, c.firstAtOnce ? std::vector<std::string>{"first"} : std::vector<std::string>{});
            // The second fade is timed from its own start. With offset 20 it must still be running
            // at frame 79 and be over by frame 81, whatever the first had left.
            Engine::RunFrames(59);
            EXPECT_EQ(order.size(), c.firstAtOnce ? 1u : 0u) << "the second fade takes its full second";
            Engine::RunFrames(2);
            EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
            EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), c.secondCovers ? 1.0f : 0.0f);
            EXPECT_EQ(fader.CanvasGroup()->BlocksPointers(), c.secondCovers);
            // Two more seconds pass with nothing due, which would show a completion being called
            // again.
            Engine::RunFrames(120);
            EXPECT_EQ(order.size(), 2u);
            // Needed inside the loop: the next round's fader would otherwise find this one as the
            // instance and be marked for destruction.
            Engine::Reset();
        }
    }
}

TEST_F(InterfaceFramework, SubCanvasSleepsOnCreationAndWakes) {
    KivUI::SubCanvas& page = MakePage("page");
    int wakes = 0, sleeps = 0;
    // The handlers are added after the page has gone to sleep on creation, so that first sleep is
    // not counted and the later Sleep gives exactly one.
    page.onWakeCanvasUp.Add([&] { ++wakes; });
    page.onSleepCanvas.Add([&] { ++sleeps; });
    EXPECT_FALSE(page.Canvas()->IsEnabled());
    EXPECT_FALSE(page.CanvasGroup()->IsInteractable());
    EXPECT_FALSE(page.CanvasGroup()->BlocksPointers());
    // An alpha that is neither 0 nor 1 shows that waking switches the canvas and group on without
    // touching the fade level.
    page.CanvasGroup()->SetAlpha(0.4f);
    page.WakeUp();
    EXPECT_TRUE(page.Canvas()->IsEnabled());
    EXPECT_TRUE(page.CanvasGroup()->IsInteractable());
    EXPECT_FLOAT_EQ(page.CanvasGroup()->Alpha(), 0.4f);
    page.Sleep();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(sleeps, 1);

    auto& never = SceneObject::Create("never");
    // Deactivated before the component is attached, so the sub-canvas never goes through its
    // creation step. WakeUp must then do nothing, with a handler or without.
    never.Deactivate();
    auto& unborn = never.Attach<KivUI::SubCanvas>();
    unborn.WakeUp();
    unborn.onWakeCanvasUp.Add([&] { ++wakes; });
    unborn.WakeUp();
    EXPECT_EQ(wakes, 1) << "a panel never created does not wake";
}

// Plain pointers to objects the engine owns. The rig must outlive them, since the folder's handler
// writes into changes by reference; each round therefore resets the engine while its rig is still
// in scope.
struct FolderRig {
    std::vector<KivUI::SubCanvas*> pages;
    KivUI::UIPageFolder* folder = nullptr;
    engine::ui::Button* next = nullptr;
    engine::ui::Button* previous = nullptr;
    std::vector<int> changes;
};

TEST_F(InterfaceFramework, PageFolderMovesAndSetsItsButtons) {
    for (bool loop : {false, true}) {
        FolderRig rig;
        for (int i = 0; i < 3; ++i) rig.pages.push_back(&MakePage("page" + std::to_string(i)));
        auto& o = SceneObject::Create("folder");
        // Kept inactive while the pages, buttons, loop flag and handler are set, so the folder
        // first runs with all of them in place.
        o.Deactivate();
        rig.next = &SceneObject::Create("next").Attach<engine::ui::Button>();
        rig.previous = &SceneObject::Create("previous").Attach<engine::ui::Button>();
        auto& folder = o.Attach<KivUI::UIPageFolder>();
        folder.isLoopPage = loop;
        for (auto* p : rig.pages) folder.pages.emplace_back(p);
        folder.nextButton = engine::Ref<engine::ui::Button>(rig.next);
        folder.previousButton = engine::Ref<engine::ui::Button>(rig.previous);
        folder.onPageChanged.Add([&](int index, KivUI::SubCanvas*) { rig.changes.push_back(index); });
        o.Activate();
        Engine::RunFrame();  // the first frame shows the first page
        ASSERT_EQ(rig.changes, (std::vector<int>{0}));
        EXPECT_TRUE(rig.pages[0]->Canvas()->IsEnabled());
        if (!loop) {
            EXPECT_FALSE(rig.previous->IsInteractable());
            EXPECT_TRUE(rig.next->IsInteractable());
            // One step through the button and one through the method, 0 to 1 to 2, so both ways of
            // turning a page are covered.
            rig.next->Clicked().Raise();
            folder.NextPage();
            EXPECT_EQ(folder.CurrentPage(), rig.pages[2]);
            EXPECT_FALSE(rig.next->IsInteractable());
            EXPECT_TRUE(folder.IsLastPage());
            folder.NextPage();
            EXPECT_EQ(rig.changes, (std::vector<int>{0, 1, 2})) << "past the end: no change, no event";
            EXPECT_FALSE(rig.pages[1]->Canvas()->IsEnabled());
        } else {
            // From page 0 one step back wraps to page 2, and one step on from there wraps to page
            // 0 again.
            folder.PreviousPage();
            EXPECT_EQ(folder.CurrentPage(), rig.pages[2]);
            EXPECT_TRUE(rig.previous->IsInteractable()) << "a looping folder leaves its buttons alone";
            folder.NextPage();
            EXPECT_EQ(folder.CurrentPage(), rig.pages[0]);
        }
        // Both branches arrive here with three changes, {0, 1, 2} or {0, 2, 0}, so the same count
        // holds for either.
        folder.SelectPage(-1);
        folder.SelectPage(3);
        EXPECT_EQ(rig.changes.size(), 3u) << "out-of-range pages are ignored";
        folder.SelectPage(1);
        EXPECT_EQ(folder.CurrentPage(), rig.pages[1]);
        Engine::Reset();
    }
}

TEST_F(InterfaceFramework, BackKeyClicksTheLatestShownListenerFirst) {
    std::vector<std::string> clicks;
    for (const char* name : {"A", "B"}) {
        auto& o = SceneObject::Create(name);
        o.Attach<engine::ui::Button>().Clicked().Add([&clicks, name] { clicks.push_back(name); });
        o.Attach<BackKeyListener>();
    }
    engine::PlayerInput input;
    const engine::ActionContext context{input.UI.Cancel, engine::ActionPhase::Performed, 0, {}, {}};
    // Three presses for two listeners: B was attached last and goes first, then A, and the third
    // finds nobody. A click uses its listener up even though the object stays active.
    BackKeyListener::InvokeBackKey(context);
    BackKeyListener::InvokeBackKey(context);
    BackKeyListener::InvokeBackKey(context);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

TEST_F(InterfaceFramework, ImpulseDuringAShakeSnapsBackFirst) {
    auto& element = SceneObject::Create("element");
    auto& rect = element.Attach<engine::ui::UiRect>();
    // A place other than zero, so that returning to the origin of the canvas would not pass for
    // returning to the start.
    rect.SetAnchoredPosition({5, 5});
    auto& vibration = SceneObject::Create("vibration").Attach<KivUI::UIVibration>();
    vibration.target = engine::Ref<engine::ui::UiRect>(rect);
    vibration.Impulse(1, 0, 1, 1);
    Engine::RunFrames(10);
    EXPECT_NE(rect.AnchoredPosition(), (engine::Vector2{5, 5}));
    const float reach = (rect.AnchoredPosition() - engine::Vector2{5, 5}).Length();
    EXPECT_LE(reach, KivUI::UIVibration::kCanvasMultiplier + 1e-3f);
    // Sent while the rect is displaced. Had the second shake taken that place as its origin, the
    // rect would come to rest there and miss {5, 5}.
    vibration.Impulse(1, 0, 0.1f, 0.1f);
    Engine::RunFrames(20);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{5, 5})) << "the new shake's origin is the snapped-back place";
}

TEST_F(InterfaceFramework, SpriteAnimationEndsOnTheLastSprite) {
    auto& o = SceneObject::Create("image");
    auto& image = o.Attach<engine::ui::Image>();
    image.SetShape("start");
    auto& anim = o.Attach<ImageSpriteAnimation>();
    // With no sprites listed, Play leaves the image as it was.
    anim.Play();
    EXPECT_EQ(image.Shape(), "start");
    anim.anim = {"a", "b", "c"};
    // No frame is run afterwards, so the last sprite must be in place when Play returns.
    anim.Play();
    EXPECT_EQ(image.Shape(), "c");
}

}  // namespace

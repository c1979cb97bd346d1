/*
 * Moves the selection around a grid of buttons, and between panels that open and close, and checks
 * which button holds it afterwards. The selection lives in the static EventSystem, so each step
 * starts from where the previous one left it, and tests call Select again when they need a known
 * start. Outcomes are read through SelectedName, and that look can itself replace a selection that
 * is no longer usable. Tests that build several scenes in one body end each pass with
 * Engine::Reset, after which pointers to the old buttons and canvases must not be used.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTree.h"
#include "UiTestScene.h"

using engine::Engine;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::NavDirection;
using engine::ui::PanelFocus;

namespace {

constexpr NavDirection kUp = NavDirection::Up;
constexpr NavDirection kDown = NavDirection::Down;
constexpr NavDirection kLeft = NavDirection::Left;
constexpr NavDirection kRight = NavDirection::Right;

// Looking is not passive: when the selected button has become unusable, this call already returns
// its replacement. After b11 is deactivated, for instance, the next call gives "b00" with no frame
// run. An extra call placed between a change and its check can therefore alter what the test
// proves. A null selection reads as "none".
std::string SelectedName() {
    Button* b = EventSystem::Selected();
    return b ? b->Object().Name() : "none";
}

// Three rows of three buttons, built top row first, named by row and column ("b12" is the
// second row's third button).
class Navigation : public uitest::UiScene {
protected:
    void SetUp() override {
        auto& canvas = MakeCanvas("canvas");
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // The y axis points up, so row 0 sits at y = 500 and row 2 at y = 100, and a move
                // down goes to a higher row number. Button b12 lands at x = 100 + 200 * 2 = 500, y
                // = 500 - 200 = 300.
                grid[row][col] = &MakeButton("b" + std::to_string(row) + std::to_string(col), canvas,
                                             {100.0f + 200 * col, 500.0f - 200 * row});
            }
        }
    }

    // Borrowed pointers: the scene owns the buttons, so an entry is stale once its object is
    // destroyed or the engine is reset.
    Button* grid[3][3] = {};
};

// The repeated entries are the edge checks: the second move right reaches b02 and the third stays
// there, as does the second move down at b21. The steps form one path, so inserting or removing
// one shifts the start of those after it.
TEST_F(Navigation, MovesFollowTheGridAndStopAtItsEdges) {
    const struct {
        NavDirection move;
        const char* lands;
    } steps[] = {
        {kRight, "b01"}, {kRight, "b02"}, {kRight, "b02"}, {kDown, "b12"}, {kLeft, "b11"},
        {kDown, "b21"},  {kDown, "b21"},  {kLeft, "b20"},  {kUp, "b10"},   {kUp, "b00"},
    };
    // Needed before the table: with nothing selected yet, this move lands on b00 instead of going
    // down to b10. Otherwise the first step of the table would be spent on showing the selection.
    EXPECT_TRUE(EventSystem::Navigate(kDown)) << "the first move only shows the selection";
    EXPECT_EQ(SelectedName(), "b00");
    for (const auto& step : steps) {
        // The result is true even when an edge stops the move, so it does not tell whether the
        // selection changed.
        EXPECT_TRUE(EventSystem::Navigate(step.move));
        EXPECT_EQ(SelectedName(), step.lands);
    }
}

// The two buttons are made unusable in different ways, b11 by its own flag and b01 by a group on
// its object, and navigation has to respect both. Moving right from b10 skips b11 and reaches b12.
TEST_F(Navigation, UnusableButtonsArePassedOver) {
    grid[1][1]->SetInteractable(false);
    grid[0][1]->Object().Attach<CanvasGroup>().SetInteractable(false);
    EventSystem::Select(grid[1][0]);
    EventSystem::Navigate(kRight);
    EXPECT_EQ(SelectedName(), "b12");

    // An explicit neighbour that cannot be used is passed over in the same direction.
    grid[0][0]->SetNeighbour(kRight, grid[0][1]);
    EventSystem::Select(grid[0][0]);
    EventSystem::Navigate(kRight);
    EXPECT_EQ(SelectedName(), "b02");

    // A usable explicit neighbour wins over position, even across the grid.
    grid[0][0]->SetNeighbour(kRight, grid[2][2]);
    // The previous move left the selection on b02, so the start has to be set again for the new
    // link to be the one followed.
    EventSystem::Select(grid[0][0]);
    EventSystem::Navigate(kRight);
    EXPECT_EQ(SelectedName(), "b22");
    EXPECT_FALSE(EventSystem::Select(grid[1][1])) << "an unusable button cannot be selected";
}

// The links form a ring, b00 to b01 to b02 and back to b01, in which both b01 and b02 are
// unusable. Passing over unusable neighbours would circle there for good unless the search notices
// it has come round. The move then ends where it began and still reports true.
TEST_F(Navigation, ExplicitLoopsOfUnusableButtonsEnd) {
    grid[0][1]->SetInteractable(false);
    grid[0][2]->SetInteractable(false);
    grid[0][0]->SetNeighbour(kRight, grid[0][1]);
    grid[0][1]->SetNeighbour(kRight, grid[0][2]);
    grid[0][2]->SetNeighbour(kRight, grid[0][1]);
    EventSystem::Select(grid[0][0]);
    EXPECT_TRUE(EventSystem::Navigate(kRight));
    EXPECT_EQ(SelectedName(), "b00");
}

// Submit raises the click event and Cancel the cancel event, once each on the selected button.
// Neither moves the selection, and the look returns to Selected rather than staying pressed.
TEST_F(Navigation, SubmitClicksAndCancelReachesTheSelectedButton) {
    int clicks = 0;
    int cancels = 0;
    grid[2][1]->Clicked().Add([&] { ++clicks; });
    grid[2][1]->Cancelled().Add([&] { ++cancels; });
    EventSystem::Select(grid[2][1]);
    EXPECT_TRUE(EventSystem::Submit());
    EXPECT_TRUE(EventSystem::Cancel());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(grid[2][1]->IsSelected());
    EXPECT_EQ(grid[2][1]->Look(), engine::ui::ButtonLook::Selected);
}

TEST_F(Navigation, TheSelectionNeverRestsOnAHiddenOrLockedButton) {
    EventSystem::Select(grid[1][1]);
    grid[1][1]->Object().Deactivate();
    EXPECT_EQ(SelectedName(), "b00") << "falls back to the first button shown";
    // Unlike deactivation, which is seen at once, destruction takes effect at the end of the
    // frame, hence the RunFrame before the next look. With b00 gone, b01 is the first button left.
    grid[0][0]->Object().Destroy();
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "b01");
    // A group on the canvas locks all the buttons below it, so there is nothing to fall back to.
    // Navigate, Submit and Cancel return false in that state, unlike a move stopped by an edge.
    // The canvas is reached through b01 because b00 has been destroyed.
    grid[0][1]->GetTransform().Parent()->Object().Attach<CanvasGroup>().SetInteractable(false);
    EXPECT_EQ(SelectedName(), "none");
    EXPECT_FALSE(EventSystem::Navigate(kUp));
    EXPECT_FALSE(EventSystem::Submit());
    EXPECT_FALSE(EventSystem::Cancel());
}

// A panel over the grid whose backdrop catches every pointer (a modal screen, the fader while it
// fades): no pointer reaches the grid, so neither do moves nor Submit.
TEST_F(Navigation, MovesAndSubmitStayInsideTheTopmostPanelThatBlocksInput) {
    // Counts over both panel variants and must still be zero at the end of each, although b11 is
    // selected several times on the way.
    int behindClicks = 0;
    grid[1][1]->Clicked().Add([&] { ++behindClicks; });
    const struct {
        const char* name;
        bool ownCanvas;  // a screen of its own in front, or a panel drawn last on the grid's canvas
    } panels[] = {{"a screen in front", true}, {"a panel on the same canvas", false}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(EventSystem::Select(grid[1][1]));
        // Sort order 10 puts the separate canvas in front. In the other variant the backdrop
        // becomes the last child of the grid's own canvas and covers it by drawing order alone.
        engine::SceneObject& parent =
            p.ownCanvas ? MakeCanvas("modal", 10).Object() : grid[0][0]->GetTransform().Parent()->Object();
        engine::ui::Image& backdrop = MakeImage("backdrop", parent, {0, 0}, {1280, 720});
        // Both buttons stand to the right of the grid, with ok above cancel. Left and up from ok
        // therefore point only at grid buttons, while down has a usable target inside the panel.
        Button& ok = MakeButton("ok", backdrop, {900, 300});
        Button& cancel = MakeButton("cancel", backdrop, {900, 100});
        Engine::RunFrame();
        EXPECT_EQ(SelectedName(), "ok") << "the selection behind the panel is lost";
        EXPECT_FALSE(EventSystem::Select(grid[1][1]));
        for (NavDirection move : {kLeft, kUp}) {
            EventSystem::Navigate(move);
            EXPECT_EQ(SelectedName(), "ok") << "the grid lies that way, behind the panel";
        }
        ok.SetNeighbour(kLeft, grid[1][2]);
        EventSystem::Navigate(kLeft);
        EXPECT_EQ(SelectedName(), "ok") << "an explicit neighbour behind it is passed over too";
        EventSystem::Navigate(kDown);
        EXPECT_EQ(SelectedName(), "cancel");
        int cancelClicks = 0;
        cancel.Clicked().Add([&] { ++cancelClicks; });
        EXPECT_TRUE(EventSystem::Submit());
        EXPECT_EQ(cancelClicks, 1);

        // A backdrop that lets pointers through is no barrier; nor is one that leaves an edge open.
        backdrop.SetPointerTarget(false);
        EXPECT_TRUE(EventSystem::Select(grid[1][1]));
        backdrop.SetPointerTarget(true);
        backdrop.Object().Find<engine::ui::UiRect>()->SetSize({1280, 700});
        // The backdrop is 700 high on a 720 high screen, and the 20 left open are enough for the
        // grid to count as reachable again.
        EXPECT_TRUE(EventSystem::Select(grid[1][1]));
        backdrop.Object().Find<engine::ui::UiRect>()->SetSize({1280, 720});
        Engine::RunFrame();
        // Selecting b11 succeeded while the strip was open; closing it takes the selection away
        // again, so the Submit below goes to ok.
        EXPECT_EQ(SelectedName(), "ok");
        EXPECT_TRUE(EventSystem::Submit());
        EXPECT_EQ(behindClicks, 0);
        (p.ownCanvas ? parent : backdrop.Object()).Destroy();
        // Completes the destruction before the next variant is built. Only the backdrop is
        // destroyed in the shared-canvas variant, since the parent there is the grid's canvas.
        Engine::RunFrame();
    }
}

// The selection is checked again only after a change that can invalidate it; each such change,
// seen by the very next look (no frame in between), moves or clears it as a full check would.
TEST_F(Navigation, EachChangeThatInvalidatesTheSelectionIsSeenAtTheNextLook) {
    // The case that switches the canvas off captures this variable by reference, because the loop
    // points it at a new canvas on each pass. A copy would refer to a canvas from before the
    // rebuild.
    engine::ui::Canvas* canvas = grid[0][0]->GetTransform().Parent()->Object().Find<engine::ui::Canvas>();
    const struct {
        const char* change;
        std::function<void()> make;
        const char* lands;
    } cases[] = {
        {"the selected button hidden", [this] { grid[1][1]->Object().Deactivate(); }, "b00"},
        {"made non-interactable", [this] { grid[1][1]->SetInteractable(false); }, "b00"},
        {"its component switched off", [this] { grid[1][1]->SetEnabled(false); }, "b00"},
        {"destroyed", [this] {
             grid[1][1]->Object().Destroy();
             // Destruction needs the end of a frame, so this case runs one inside its change; the
             // look that follows is still the first after the button is gone.
             Engine::RunFrame();
         }, "b00"},
        {"locked by a group put above it", [this] {
             grid[1][1]->Object().Attach<CanvasGroup>().SetInteractable(false);
         }, "b00"},
        {"its canvas switched off", [&canvas] { canvas->SetEnabled(false); }, "none"},
        {"a modal shown over it", [this] {
             // The modal is built hidden so that activating it is the change under test. The look
             // in between settles on b11 first, which proves that the activation, and not the
             // building, is what causes a new check. The three cases below look before their
             // change for the same reason.
             engine::ui::Image& backdrop = MakeImage("backdrop", MakeCanvas("modal", 10), {0, 0}, {1280, 720});
             backdrop.Object().Deactivate();
             MakeButton("ok", backdrop, {900, 300});
             EXPECT_EQ(SelectedName(), "b11") << "a hidden modal hides nothing";
             backdrop.Object().Activate();
         }, "ok"},
        {"a modal grown over the whole screen", [this] {
             engine::ui::Image& backdrop = MakeImage("backdrop", MakeCanvas("modal", 10), {0, 0}, {1280, 700});
             MakeButton("ok", backdrop, {900, 300});
             EXPECT_EQ(SelectedName(), "b11") << "a strip is left open";
             backdrop.Object().Find<engine::ui::UiRect>()->SetSize({1280, 720});
         }, "ok"},
        {"a modal's backdrop starting to catch pointers", [this] {
             engine::ui::Image& backdrop = MakeImage("backdrop", MakeCanvas("modal", 10), {0, 0}, {1280, 720});
             backdrop.SetPointerTarget(false);
             MakeButton("ok", backdrop, {900, 300});
             EXPECT_EQ(SelectedName(), "b11");
             backdrop.SetPointerTarget(true);
         }, "ok"},
        {"the screen shrinking under a modal", [this] {
             engine::ui::Image& backdrop = MakeImage("backdrop", MakeCanvas("modal", 10), {0, 0}, {1280, 700});
             MakeButton("ok", backdrop, {900, 300});
             EXPECT_EQ(SelectedName(), "b11");
             // Here the modal stays as it is and the screen comes down to its height of 700, so a
             // change of screen size alone must cause a new check.
             engine::ui::Screen::SetSize({1280, 700});
         }, "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each pass needs fresh buttons, because the reset at the end of the previous one discards
        // the scene that the grid pointers refer to. The canvas is fetched again right after for
        // the same reason.
        SetUp();
        canvas = grid[0][0]->GetTransform().Parent()->Object().Find<engine::ui::Canvas>();
        Engine::RunFrame();
        ASSERT_TRUE(EventSystem::Select(grid[1][1]));
        EXPECT_EQ(SelectedName(), "b11");
        c.make();
        EXPECT_EQ(SelectedName(), c.lands);
        Engine::RunFrame();
        EXPECT_EQ(SelectedName(), c.lands) << "and the frame keeps it there";
        // The last case shrinks the screen, and the coverage cases rely on 1280 by 720, so the
        // size is put back after each pass.
        engine::ui::Screen::SetSize({1280, 720});
        Engine::Reset();
    }
}

// With nothing to select, a button that appears is selected at the next look.
TEST_F(Navigation, AButtonShownWhenNoneWasIsSelected) {
    engine::ui::Canvas* canvas = grid[0][0]->GetTransform().Parent()->Object().Find<engine::ui::Canvas>();
    canvas->SetEnabled(false);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "none");
    canvas->SetEnabled(true);
    // No frame runs after the canvas is switched on, so the look alone has to notice that there is
    // now something to select.
    EXPECT_EQ(SelectedName(), "b00");
    EventSystem::Select(nullptr);
    EXPECT_EQ(SelectedName(), "b00") << "cleared only until the next look, as before";
}

// Asking a button for its look consults the selection, which is out of date when the walk starts,
// so it is replaced in the middle of the walk. Exactly one button must report Selected: if the
// look-ups disagreed before and after the replacement, the count could be zero or two.
TEST_F(Navigation, TheRendererCanStyleButtonsWhileItWalksTheTree) {
    EventSystem::Select(grid[2][2]);
    grid[2][2]->SetInteractable(false);  // the walk's first look-up must find a new selection
    int buttons = 0;
    int selected = 0;
    engine::ui::UiTree::Visit(engine::ui::UiOrder::BackToFront, [&](const engine::ui::UiVisit& v) {
        if (const Button* b = v.object.Find<Button>()) {
            ++buttons;
            selected += b->Look() == engine::ui::ButtonLook::Selected;
        }
        return true;
    });
    EXPECT_EQ(buttons, 9);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(SelectedName(), "b00");
}

// Two panels in the manner of sleeping and waking screens: a nested canvas switched off and a
// group that neither answers nor blocks while asleep.
class Panels : public uitest::UiScene {
protected:
    // Borrowed pointers into one panel. The canvas and the group sit on the panel's own object,
    // and the two buttons are its children.
    struct Panel {
        engine::ui::Canvas* canvas;
        CanvasGroup* group;
        Button* first;
        Button* second;
    };

    Panel MakePanel(const std::string& name, engine::ui::Canvas& root) {
        auto& rect = MakeRect(name, root, {0, 0}, {1280, 720});
        Panel panel{&rect.Object().Attach<engine::ui::Canvas>(), &rect.Object().Attach<CanvasGroup>(),
                    &MakeButton(name + ".first", rect, {100, 500}), &MakeButton(name + ".second", rect, {100, 300})};
        // Names the button that takes the selection when the panel opens. The button has to exist
        // by then, so this comes after the panel's buttons are made.
        rect.Object().Attach<PanelFocus>().SetFirst(panel.first);
        return panel;
    }

    // Flips three switches together: the canvas decides whether the panel is there at all, the
    // group whether it answers and whether it stops pointers. Losing the canvas or the
    // interactable flag is each enough to drop a selection inside.
    static void SetAwake(const Panel& panel, bool awake) {
        panel.canvas->SetEnabled(awake);
        panel.group->SetInteractable(awake);
        panel.group->SetBlocksPointers(awake);
    }
};

TEST_F(Panels, AnOpeningPanelTakesTheSelectionForItsFirstButton) {
    auto& root = MakeCanvas("root");
    const Panel menu = MakePanel("menu", root);
    const Panel stages = MakePanel("stages", root);
    // Both panels are created open, so stages is put to sleep before the first frame; otherwise it
    // would be a second open panel competing for the selection.
    SetAwake(stages, false);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "menu.first");
    EventSystem::Navigate(kDown);
    EXPECT_EQ(SelectedName(), "menu.second");

    SetAwake(stages, true);
    SetAwake(menu, false);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "stages.first");

    // A screen opening over a live one (a pause screen) takes the selection too.
    EventSystem::Navigate(kDown);
    // Stages stays awake with its second button selected, and menu comes earlier in the hierarchy.
    // The selection still goes to menu.first, so what counts is which panel opened last and not
    // which is drawn on top.
    SetAwake(menu, true);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "menu.first");
    // A frame without changes, then a move and another frame: the panel claims the selection once
    // on opening, and a later move within it has to last.
    Engine::RunFrame();
    EventSystem::Navigate(kDown);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "menu.second") << "an open panel does not keep pulling the selection back";
}

// Closing the panel the selection is on gives it to the first button of the panel still open
// that was enabled last, whichever way the panel is closed.
TEST_F(Panels, ClosingThePanelOfTheSelectionFallsBackToTheOpenOne) {
    const struct {
        const char* how;
        std::function<void(const Panel&)> close;
    } closings[] = {
        {"put to sleep", [](const Panel& p) { SetAwake(p, false); }},
        {"hidden", [](const Panel& p) { p.canvas->Object().Deactivate(); }},
        {"locked", [](const Panel& p) { p.group->SetInteractable(false); }},
        {"destroyed", [](const Panel& p) {
             p.canvas->Object().Destroy();
             Engine::RunFrame();
         }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.how);
        auto& root = MakeCanvas("root");
        MakePanel("menu", root);
        const Panel stages = MakePanel("stages", root);
        Engine::RunFrame();
        // Starts from the second button, so the selection is surely inside the panel that is about
        // to close.
        EventSystem::Select(stages.second);
        EXPECT_EQ(SelectedName(), "stages.second");
        c.close(stages);
        // No frame is run here, so each way of closing must be seen by this look; only the
        // destroyed case runs one itself, to let the destruction happen.
        EXPECT_EQ(SelectedName(), "menu.first");
        Engine::Reset();
    }
}

}  // namespace

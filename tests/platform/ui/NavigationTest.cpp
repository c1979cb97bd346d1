#include <string>

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PanelFocus.h"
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
                grid[row][col] = &MakeButton("b" + std::to_string(row) + std::to_string(col), canvas,
                                             {100.0f + 200 * col, 500.0f - 200 * row});
            }
        }
    }

    Button* grid[3][3] = {};
};

TEST_F(Navigation, MovesFollowTheGridAndStopAtItsEdges) {
    const struct {
        NavDirection move;
        const char* lands;
    } steps[] = {
        {kRight, "b01"}, {kRight, "b02"}, {kRight, "b02"}, {kDown, "b12"}, {kLeft, "b11"},
        {kDown, "b21"},  {kDown, "b21"},  {kLeft, "b20"},  {kUp, "b10"},   {kUp, "b00"},
    };
    EXPECT_TRUE(EventSystem::Navigate(kDown)) << "the first move only shows the selection";
    EXPECT_EQ(SelectedName(), "b00");
    for (const auto& step : steps) {
        EXPECT_TRUE(EventSystem::Navigate(step.move));
        EXPECT_EQ(SelectedName(), step.lands);
    }
}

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
    EventSystem::Select(grid[0][0]);
    EventSystem::Navigate(kRight);
    EXPECT_EQ(SelectedName(), "b22");
    EXPECT_FALSE(EventSystem::Select(grid[1][1])) << "an unusable button cannot be selected";
}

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
    grid[0][0]->Object().Destroy();
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "b01");
    grid[0][1]->GetTransform().Parent()->Object().Attach<CanvasGroup>().SetInteractable(false);
    EXPECT_EQ(SelectedName(), "none");
    EXPECT_FALSE(EventSystem::Navigate(kUp));
    EXPECT_FALSE(EventSystem::Submit());
    EXPECT_FALSE(EventSystem::Cancel());
}

// A panel over the grid whose backdrop catches every pointer (a modal screen, the fader while it
// fades): no pointer reaches the grid, so neither do moves nor Submit.
TEST_F(Navigation, MovesAndSubmitStayInsideTheTopmostPanelThatBlocksInput) {
    int behindClicks = 0;
    grid[1][1]->Clicked().Add([&] { ++behindClicks; });
    const struct {
        const char* name;
        bool ownCanvas;  // a screen of its own in front, or a panel drawn last on the grid's canvas
    } panels[] = {{"a screen in front", true}, {"a panel on the same canvas", false}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(EventSystem::Select(grid[1][1]));
        engine::SceneObject& parent =
            p.ownCanvas ? MakeCanvas("modal", 10).Object() : grid[0][0]->GetTransform().Parent()->Object();
        engine::ui::Image& backdrop = MakeImage("backdrop", parent, {0, 0}, {1280, 720});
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
        EXPECT_TRUE(EventSystem::Select(grid[1][1]));
        backdrop.Object().Find<engine::ui::UiRect>()->SetSize({1280, 720});
        Engine::RunFrame();
        EXPECT_EQ(SelectedName(), "ok");
        EXPECT_TRUE(EventSystem::Submit());
        EXPECT_EQ(behindClicks, 0);
        (p.ownCanvas ? parent : backdrop.Object()).Destroy();
        Engine::RunFrame();
    }
}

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
        rect.Object().Attach<PanelFocus>().SetFirst(panel.first);
        return panel;
    }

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
    SetAwake(menu, true);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "menu.first");
    Engine::RunFrame();
    EventSystem::Navigate(kDown);
    Engine::RunFrame();
    EXPECT_EQ(SelectedName(), "menu.second") << "an open panel does not keep pulling the selection back";
}

}  // namespace

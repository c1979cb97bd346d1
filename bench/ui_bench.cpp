/*
 * Measures the UI on a 40-button menu: pointer movement, directional navigation, and whole frames
 * with and without the buttons. Each benchmark builds the same screen afresh, times one kind of
 * work on it and resets the engine, so no objects carry over to the next.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace {

namespace ui = engine::ui;

// A stage-select sized screen: a backdrop canvas and a menu canvas with a panel of 4 x 10
// buttons.
void BuildMenu() {
    engine::Engine::Reset();
    auto& back = engine::SceneObject::Create("back");
    back.Attach<ui::Canvas>();
    back.Attach<ui::UiRect>();
    auto& backdrop = engine::SceneObject::Create("backdrop", &back.GetTransform());
    backdrop.Attach<ui::UiRect>().Fill();
    backdrop.Attach<ui::Image>();

    auto& menu = engine::SceneObject::Create("menu");
    menu.Attach<ui::Canvas>().SetSortOrder(1);
    menu.Attach<ui::UiRect>();
    auto& panel = engine::SceneObject::Create("panel", &menu.GetTransform());
    panel.Attach<ui::UiRect>().Fill(40);
    for (int i = 0; i < 40; ++i) {
        auto& object = engine::SceneObject::Create("level" + std::to_string(i), &panel.GetTransform());
        auto& rect = object.Attach<ui::UiRect>();
        rect.SetAnchors({0, 1});
        rect.SetPivot({0, 1});
        // Ten buttons to a row, 120 apart, measured from the panel's top left corner with y going
        // down as negative. Button 23 is column 3, row 2, and lands at (380, -260).
        rect.SetAnchoredPosition({20.0f + 120 * static_cast<float>(i % 10), -20.0f - 120 * static_cast<float>(i / 10)});
        object.Attach<ui::Image>();
        object.Attach<ui::Button>();
    }
    // One frame runs here so that the new screen's first-frame work is not timed.
    engine::Engine::RunFrame();
}

void MouseSweepOverMenu(benchmark::State& state) {
    BuildMenu();
    float x = 0;
    for (auto _ : state) {
        // Goes 0, 7, 14 up to 1281 and then back to 0, so the pointer keeps crossing gaps and
        // buttons.
        x = x >= 1280 ? 0 : x + 7;
        ui::EventSystem::PointerMoved(ui::kMousePointer, {x, 500});
    }
    engine::Engine::Reset();
}
BENCHMARK(MouseSweepOverMenu);

void NavigateAcrossMenu(benchmark::State& state) {
    BuildMenu();
    int step = 0;
    for (auto _ : state) {
        // Steps 1 to 9 go right, 10 to 19 left and 20 right again: ten moves each way in every 20,
        // enough to cross a row of ten.
        ui::EventSystem::Navigate(++step % 20 < 10 ? ui::NavDirection::Right : ui::NavDirection::Left);
    }
    engine::Engine::Reset();
}
BENCHMARK(NavigateAcrossMenu);

void FrameWithMenu(benchmark::State& state) {
    BuildMenu();
    for (auto _ : state) engine::Engine::RunFrame();
    engine::Engine::Reset();
}
BENCHMARK(FrameWithMenu);

// The same screen with its buttons taken away, as in play: the heads-up display has nothing to
// select.
void FrameWithoutButtons(benchmark::State& state) {
    BuildMenu();
    for (auto* canvas : ui::Canvas::InDrawingOrder()) {
        for (auto* child : canvas->GetTransform().Children()) {
            for (auto* item : child->Children()) {
                // Buttons sit two levels below their canvas, under the panel. The backdrop has no
                // children, so its canvas is passed over. Only the Button component goes; the
                // image and rect stay and are still part of the frame.
                if (auto* button = item->Object().Find<ui::Button>()) button->Destroy();
            }
        }
    }
    // Keeps the cost of the removal out of the timed frames.
    engine::Engine::RunFrame();
    for (auto _ : state) engine::Engine::RunFrame();
    engine::Engine::Reset();
}
BENCHMARK(FrameWithoutButtons);

}  // namespace

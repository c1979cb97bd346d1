// Chapter 1's backdrop, "Ruins Background", at 1280 x 720 offscreen: the sky, hills, two rows
// of ruins, fog and the fireflies, as the level sees them, each frame a fixed frame of the
// engine (the fireflies move) and a draw. Reports the frame time, the draw calls (the backdrop
// is one batch; the post pass and the interface make the rest), shapes and heap allocations
// per frame (the whole process's: Mesa's llvmpipe makes a few of its own).
#include <benchmark/benchmark.h>

#include "camera/CameraSet.h"
#include "content/Content.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Screen.h"
#include "support/DrawnFrames.h"

namespace {

void BM_RuinsBackdropFrame720p(benchmark::State& state) {
    if (!engine::Window::Open({}, false) || !engine::Renderer::Start()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    engine::ui::Screen::SetSize({1280, 720});
    content::RegisterContent();
    CameraSystem::CameraSet& rig = content::BuildCameraRig();
    engine::SceneManager::Load(content::kRuinsBackgroundScene, engine::LoadMode::Additive);
    engine::Engine::RunFrame();
    rig.MoveImmediately({120, 6, -40});
    for (int i = 0; i < 3; ++i) {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();  // buffers reach their size
    }
    benchsupport::MeasureDrawnFrames(state, [] {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
    });
    engine::Engine::Reset();
    engine::Renderer::Stop();
    engine::Window::Close();
}
BENCHMARK(BM_RuinsBackdropFrame720p)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

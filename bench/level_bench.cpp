// A shipped level as the game plays it, drawn offscreen at 1280 x 720: the boot and InGame
// scenes, chapter 1's "Three Keys" with its backdrop, the heroine running, the interface on
// top. Each iteration is one whole game frame (logic, physics, drawing). Reports the frame time
// and the draw calls, shapes and heap allocations per frame (whole process: Mesa's llvmpipe
// makes a few per frame of its own).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <system_error>

#include "content/Content.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Startup.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Screen.h"
#include "player/PlayerCharacter.h"
#include "stage/StageStarter.h"
#include "support/DrawnFrames.h"

namespace {

void BM_ShippedLevelFrame720p(benchmark::State& state) {
    std::error_code ec;
    const auto saves = std::filesystem::temp_directory_path() / "wisprun-level-bench";
    engine::LaunchOptions options;
    options.headless = true;
    options.mute = true;
    options.saveDir = saves;
    engine::StartServices(options, std::filesystem::read_symlink("/proc/self/exe", ec));
    if (!engine::Window::Open({}, false) || !engine::Renderer::Start()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    engine::ui::Screen::SetSize({1280, 720});
    content::RegisterContent();
    engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
    stage::StageStarter::StartLevel(1, 2);
    for (int i = 0; i < 600 && !PlayerCharacter::NowInPlay(); ++i) engine::Engine::RunFrame();
    if (!PlayerCharacter::NowInPlay()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
    }
    benchsupport::MeasureDrawnFrames(state, [] {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
    });
    engine::ResetRegistry::ResetAll();
    engine::Renderer::Stop();
    engine::Window::Close();
    engine::StopServices();
    std::filesystem::remove_all(saves, ec);
}
BENCHMARK(BM_ShippedLevelFrame720p)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

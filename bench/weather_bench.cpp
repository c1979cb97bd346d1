// The weather backdrops at 1280 x 720 offscreen, each frame a fixed frame of the engine and a
// draw. First each backdrop alone, with its weather and with the "Weather" object switched off,
// beside chapter 1's "Ruins Background": the difference is the weather's cost, and
// `weather_particles` the particles it draws. Then a whole level as the game plays it, chapter 1's
// "Three Keys" with its own backdrop and with each weather backdrop in its place: a frame with
// weather must stay within 1.2 times the chapter 1 level's frame. Draw calls, shapes and heap
// allocations per frame are the whole process's (Mesa's llvmpipe makes a few of its own).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "camera/CameraFollowParticle.h"
#include "camera/CameraSet.h"
#include "content/Content.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/ClockTowerBackgroundScene.h"
#include "content/scenes/ForestBackgroundScene.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Startup.h"
#include "platform/assets/Assets.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Screen.h"
#include "player/PlayerCharacter.h"
#include "stage/StageDataLoading.h"
#include "stage/StageStarter.h"
#include "support/DrawnFrames.h"

namespace {

const char* const kScenes[] = {content::kRuinsBackgroundScene, content::kForestBackgroundScene,
                               content::kClockTowerBackgroundScene};

double WeatherParticles() {
    double count = 0;
    for (auto* follow : engine::SceneManager::FindAll<CameraFollowParticle>()) {
        for (auto* system : engine::SceneManager::FindAll<engine::ParticleSystem>()) {
            for (const engine::Transform* t = &system->GetTransform(); t; t = t->Parent()) {
                if (&t->Object() == &follow->Object()) count += static_cast<double>(system->Particles().size());
            }
        }
    }
    return count;
}

// state.range(0): the backdrop (kScenes); state.range(1): 1 with its weather, 0 without.
void BM_BackdropFrame720p(benchmark::State& state) {
    if (!engine::Window::Open({}, false) || !engine::Renderer::Start()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(std::string(scene) + (state.range(1) ? "" : ", no weather"));
    engine::ui::Screen::SetSize({1280, 720});
    content::RegisterContent();
    CameraSystem::CameraSet& rig = content::BuildCameraRig();
    engine::SceneManager::Load(scene, engine::LoadMode::Additive);
    engine::Engine::RunFrame();
    rig.MoveImmediately({120, 6, -40});
    if (state.range(1) == 0) {
        for (auto* follow : engine::SceneManager::FindAll<CameraFollowParticle>()) follow->Object().Deactivate();
    }
    for (int i = 0; i < 3; ++i) {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();  // buffers reach their size
    }
    benchsupport::MeasureDrawnFrames(state, [] {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
    });
    state.counters["weather_particles"] = WeatherParticles();
    state.counters["sprites_built"] =
        static_cast<double>(engine::SceneManager::FindAll<engine::SpriteRenderer>(true).size());
    engine::Engine::Reset();
    engine::Renderer::Stop();
    engine::Window::Close();
}
BENCHMARK(BM_BackdropFrame720p)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// 1-3 ("Three Keys") played as chapter 1 from a copy whose backdrop is kScenes[state.range(0)],
// the heroine standing at the start, drawn with the interface on top.
void BM_LevelWithBackdropFrame720p(benchmark::State& state) {
    std::error_code ec;
    const auto saves = std::filesystem::temp_directory_path() / "wisprun-weather-bench";
    std::filesystem::create_directories(saves, ec);
    const auto levelFile = saves / "Backdrop.asset.json";
    engine::LaunchOptions options;
    options.headless = true;
    options.mute = true;
    options.saveDir = saves;
    engine::StartServices(options, std::filesystem::read_symlink("/proc/self/exe", ec));
    const bool drawing = engine::Window::Open({}, false) && engine::Renderer::Start();
    state.SetLabel(kScenes[state.range(0)]);
    content::RegisterContent();
    std::string error;
    const auto source = engine::Assets::FileOf(stage::LevelAddress(1, "Level2"));
    bool written = false;
    if (source) {
        std::ifstream in(*source);
        nlohmann::json asset = nlohmann::json::parse(in, nullptr, false);
        if (!asset.is_discarded() && asset.contains("data")) {
            asset["data"]["backgroundSceneName"] = kScenes[state.range(0)];
            std::ofstream(levelFile) << asset.dump();
            written = true;
        }
    }
    if (!drawing) {
        state.SkipWithError("no offscreen OpenGL context");
    } else if (!written || !stage::PlayLevelFileAsChapter(1, levelFile, error)) {
        state.SkipWithError(("the level could not be made: " + error).c_str());
    } else {
        engine::ui::Screen::SetSize({1280, 720});
        engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
        stage::StageStarter::StartLevel(1, 0);
        for (int i = 0; i < 600 && !PlayerCharacter::NowInPlay(); ++i) engine::Engine::RunFrame();
        if (!PlayerCharacter::NowInPlay()) {
            state.SkipWithError("the level did not start");
        } else {
            for (int i = 0; i < 60; ++i) {
                engine::Engine::RunFrame();
                engine::Renderer::Draw();
            }
            benchsupport::MeasureDrawnFrames(state, [] {
                engine::Engine::RunFrame();
                engine::Renderer::Draw();
            });
            state.counters["weather_particles"] = WeatherParticles();
        }
    }
    engine::ResetRegistry::ResetAll();
    if (drawing) {
        engine::Renderer::Stop();
        engine::Window::Close();
    }
    engine::StopServices();
    std::filesystem::remove_all(saves, ec);
}
BENCHMARK(BM_LevelWithBackdropFrame720p)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

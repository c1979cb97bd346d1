// A shipped level as the game plays it, drawn offscreen at 1280 x 720: the boot and InGame
// scenes, chapter 1's "Three Keys" with its backdrop, the heroine running, the interface on
// top. Each iteration is one whole game frame (logic, physics, drawing). Reports the frame time
// and the draw calls, shapes and heap allocations per frame (whole process: Mesa's llvmpipe
// makes a few per frame of its own).
//
// Then the same level as it is and repeated side by side along x, played headless and drawn:
// the cost of a frame must stay flat as a level grows. And 1-3 with and without the ghost of
// a best run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "content/Content.h"
#include "platform/app/CommandLine.h"
#include "platform/app/ReplaySession.h"
#include "platform/app/Startup.h"
#include "platform/assets/Assets.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Screen.h"
#include "player/PlayerCharacter.h"
#include "records/GhostFigure.h"
#include "records/RecordBook.h"
#include "records/RunKeeper.h"
#include "stage/LevelRun.h"
#include "stage/StageDataLoading.h"
#include "stage/StageStarter.h"
#include "support/DrawnFrames.h"
#include "support/HeapCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// Writes a compiled level with its objects laid out `copies` times along x, each copy one
// level width (its camera bounds) farther right, the bounds widened to hold them all.
bool WriteRepeatedLevel(const std::filesystem::path& source, int copies, const std::filesystem::path& out) {
    std::ifstream in(source);
    nlohmann::json asset = nlohmann::json::parse(in, nullptr, false);
    if (asset.is_discarded() || !asset.contains("data")) return false;
    nlohmann::json& level = asset["data"];
    nlohmann::json& bounds = level["cameraConfinerBound"];
    float left = bounds[0][0], right = left;
    for (const auto& corner : bounds) {
        left = std::min(left, corner[0].get<float>());
        right = std::max(right, corner[0].get<float>());
    }
    const float width = right - left;
    for (auto& corner : bounds) {
        if (corner[0].get<float>() == right) corner[0] = right + width * static_cast<float>(copies - 1);
    }
    for (auto& objects : level["objectDatas"]) {
        const nlohmann::json places = objects["tDatas"];
        const nlohmann::json options = objects["optionValues"];
        for (int copy = 1; copy < copies; ++copy) {
            for (std::size_t i = 0; i < places.size(); ++i) {
                nlohmann::json place = places[i];
                place["position"][0] = place["position"][0].get<float>() + width * static_cast<float>(copy);
                objects["tDatas"].push_back(place);
                objects["optionValues"].push_back(options[i]);
            }
        }
    }
    std::ofstream file(out);
    file << asset.dump();
    return static_cast<bool>(file);
}

// 1-3 ("Three Keys") repeated state.range(0) times, played as --headless plays it (logic and
// physics) or also drawn offscreen at 1280 x 720. The heroine runs in the first copy.
void PlayRepeatedLevel(benchmark::State& state, bool drawn) {
    const int copies = static_cast<int>(state.range(0));
    std::error_code ec;
    const auto saves = std::filesystem::temp_directory_path() / "wisprun-level-bench";
    const auto levelFile = saves / ("Repeated" + std::to_string(copies) + ".asset.json");
    std::filesystem::create_directories(saves, ec);
    engine::LaunchOptions options;
    options.headless = true;
    options.mute = true;
    options.saveDir = saves;
    engine::StartServices(options, std::filesystem::read_symlink("/proc/self/exe", ec));
    const bool drawing = drawn && engine::Window::Open({}, false) && engine::Renderer::Start();
    if (drawing) engine::ui::Screen::SetSize({1280, 720});
    content::RegisterContent();
    const auto source = engine::Assets::FileOf(stage::LevelAddress(1, "Level2"));
    std::string error;
    const auto frame = [drawing] {
        engine::Engine::RunFrame();
        if (drawing) engine::Renderer::Draw();
    };
    if (drawn && !drawing) {
        state.SkipWithError("no offscreen OpenGL context");
    } else if (!source || !WriteRepeatedLevel(*source, copies, levelFile) ||
               !stage::PlayLevelFileAsChapter(1, levelFile, error)) {
        state.SkipWithError(("the repeated level could not be made: " + error).c_str());
    } else {
        engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
        stage::StageStarter::StartLevel(1, 0);
        for (int i = 0; i < 600 && !PlayerCharacter::NowInPlay(); ++i) engine::Engine::RunFrame();
        if (!PlayerCharacter::NowInPlay()) {
            state.SkipWithError("the level did not start");
        } else {
            for (int i = 0; i < 60; ++i) frame();
            // The world's step is the first system of its phase; the last of the phase before
            // starts the clock.
            Clock::time_point started;
            Clock::duration inPhysics{};
            const int start = engine::Engine::AddSystem(engine::FramePhase::PhysicsTweens, [&] { started = Clock::now(); });
            const int stop =
                engine::Engine::AddSystem(engine::FramePhase::PhysicsWorld, [&] { inPhysics += Clock::now() - started; });
            if (drawing) {
                benchsupport::MeasureDrawnFrames(state, frame);
            } else {
                const long long heapBefore = benchsupport::HeapAllocations();
                for (auto _ : state) frame();
                state.counters["allocs_per_frame"] =
                    static_cast<double>(benchsupport::HeapAllocations() - heapBefore) / static_cast<double>(state.iterations());
            }
            state.counters["physics_us"] =
                std::chrono::duration<double, std::micro>(inPhysics).count() / static_cast<double>(state.iterations());
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;  // the process's so far
            engine::Engine::RemoveSystem(start);
            engine::Engine::RemoveSystem(stop);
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

void BM_RepeatedLevelFrameHeadless(benchmark::State& state) { PlayRepeatedLevel(state, false); }
BENCHMARK(BM_RepeatedLevelFrameHeadless)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_RepeatedLevelFrameDrawn(benchmark::State& state) { PlayRepeatedLevel(state, true); }
BENCHMARK(BM_RepeatedLevelFrameDrawn)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// 1-3 played from its replay to the clear, each frame timed: the clear's frame and the few after
// it (the save handed to its writer, the banner, the beat starting) against the run's median
// frame. Each iteration is one whole run.
void BM_ClearFrame(benchmark::State& state) {
    std::error_code ec;
    const auto saves = std::filesystem::temp_directory_path() / "wisprun-clear-bench";
    engine::LaunchOptions options;
    options.headless = true;
    options.mute = true;
    options.saveDir = saves;
    options.inputFile = std::filesystem::path(WISPRUN_REPLAYS) / "chapter1" / "Level2.input";
    engine::StartServices(options, std::filesystem::read_symlink("/proc/self/exe", ec));
    content::RegisterContent();
    double extraMs = 0;
    std::vector<double> frames;
    frames.reserve(4000);
    for (auto _ : state) {
        std::string error;
        auto replay = engine::ReplaySession::Begin(options, error);
        long long clearedAt = -1;
        stage::LevelRun run({}, [&] { clearedAt = static_cast<long long>(frames.size()); });
        // As the game starts a level: once the first scene has loaded.
        engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single,
                                   [](bool) { stage::StageStarter::StartLevel(1, 2); });
        frames.clear();
        constexpr long long kAfter = 10;
        for (int i = 0; i < 6000 && (clearedAt < 0 || static_cast<long long>(frames.size()) < clearedAt + kAfter); ++i) {
            const auto started = Clock::now();
            engine::Engine::RunFrame();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        if (clearedAt < 0) {
            state.SkipWithError("the replay did not clear 1-3");
            break;
        }
        const double worstAfter = *std::max_element(frames.begin() + clearedAt - 1, frames.end());
        std::vector<double> sorted = frames;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        extraMs += worstAfter - sorted[sorted.size() / 2];
        replay.reset();
        engine::ResetRegistry::ResetAll();
    }
    state.counters["clear_extra_ms"] = extraMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    engine::StopServices();
    std::filesystem::remove_all(saves, ec);
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 1-3 played headless (logic and physics), without (0) and with (1) the ghost of a kept run
// following her: the ghost's share of a frame, and that it allocates nothing.
void BM_GhostLevelFrameHeadless(benchmark::State& state) {
    std::error_code ec;
    const auto saves = std::filesystem::temp_directory_path() / "wisprun-ghost-bench";
    std::filesystem::remove_all(saves, ec);
    engine::LaunchOptions options;
    options.headless = true;
    options.mute = true;
    options.saveDir = saves;
    engine::StartServices(options, std::filesystem::read_symlink("/proc/self/exe", ec));
    content::RegisterContent();
    if (state.range(0) == 1) {
        // Ten minutes of steps along the level, so the ghost plays throughout.
        records::ClearedRun run{36000, false, "", "", {}};
        for (std::uint32_t frame = 1; frame < 36000; frame += frame % 6 == 0 ? 2 : 1) {
            run.ghost.push_back({frame, static_cast<float>(frame) * 0.1f, 1, 1, 1, {10, -10, 20, -20}, true});
        }
        records::RecordBook::CountClear(1, 3, std::move(run));
    }
    engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
    stage::StageStarter::StartLevel(1, 2);
    for (int i = 0; i < 600 && !PlayerCharacter::NowInPlay(); ++i) engine::Engine::RunFrame();
    if (!PlayerCharacter::NowInPlay()) {
        state.SkipWithError("the level did not start");
    } else {
        for (int i = 0; i < 60; ++i) engine::Engine::RunFrame();
        const records::RunKeeper* keeper = records::RunKeeper::Current();
        const bool ghosted = keeper && keeper->Ghost() && keeper->Ghost()->Object().IsActive();
        if (ghosted != (state.range(0) == 1)) state.SkipWithError("the ghost is not as asked");
        const long long heapBefore = benchsupport::HeapAllocations();
        for (auto _ : state) engine::Engine::RunFrame();
        state.counters["allocs_per_frame"] =
            static_cast<double>(benchsupport::HeapAllocations() - heapBefore) / static_cast<double>(state.iterations());
    }
    engine::ResetRegistry::ResetAll();
    engine::StopServices();
    std::filesystem::remove_all(saves, ec);
}
BENCHMARK(BM_GhostLevelFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

// The headless game as a library call: chapter 1's "Three Keys" (1-3) played in this process
// from its replay, as the prover plays it. Each iteration is one game frame; `realtime_x` is
// game time over the time it took to play, both for steady play and for whole runs, the start
// of each run (services, boot scene, level load) included in the second (by the wall clock).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "content/Content.h"
#include "headless/Session.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"

namespace {

std::unique_ptr<headless::Session> OpenThreeKeys(engine::InputScript& replay, std::string& error) {
    std::stringstream text;
    text << std::ifstream(std::filesystem::path(WISPRUN_REPLAYS) / "chapter1" / "Level2.input").rdbuf();
    replay = engine::InputScript::Parse(text.str(), error).value_or(engine::InputScript{});
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    content::RegisterContent();
    std::error_code ec;
    headless::Session::Setup setup;
    setup.options.level = engine::LevelNumber{1, 3};
    setup.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    setup.firstScene = content::kFirstScene;
    setup.saveRoot = headless::Session::ScratchFolder("wisprun-headless-bench");
    return headless::Session::Open(setup, error);
}

void BM_SessionFrame(benchmark::State& state) {
    engine::InputScript replay;
    std::string error;
    auto session = OpenThreeKeys(replay, error);
    if (!session || !session->Begin(replay, error)) {
        state.SkipWithError(("the level could not be played: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        if (session->Cleared()) {
            state.PauseTiming();
            session->Begin(replay, error);
            state.ResumeTiming();
        }
        session->StepFrame();
    }
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(headless::Session::ScratchFolder("wisprun-headless-bench"), ec);
    // Game seconds per second of the measured (CPU) time.
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()) * engine::Time::kFrameSeconds,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SessionFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_SessionWholeRun(benchmark::State& state) {
    engine::InputScript replay;
    std::string error;
    auto session = OpenThreeKeys(replay, error);
    if (!session) {
        state.SkipWithError(("the level could not be played: " + error).c_str());
        return;
    }
    long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        session->Begin(replay, error);
        while (!session->Cleared() && session->Frame() < 6000) session->StepFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        frames += session->Frame();
    }
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(headless::Session::ScratchFolder("wisprun-headless-bench"), ec);
    state.counters["realtime_x"] = static_cast<double>(frames) * engine::Time::kFrameSeconds / seconds;
}
BENCHMARK(BM_SessionWholeRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

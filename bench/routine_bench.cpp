/*
 * Times 10,000 short coroutines per iteration, all started on one component, then resumed frame by
 * frame until the scheduler holds none.
 */
#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"

namespace {

struct Host : engine::Component {};

engine::Routine TwoFrames() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

// Starting 10,000 routines and running frames until all have finished.
void StartAndFinishTenThousandRoutines(benchmark::State& state) {
    engine::Engine::Reset();
    auto& host = engine::SceneObject::Create("host").Attach<Host>();
    for (auto _ : state) {
        // The wait below reads the whole scheduler's count, so any other routine that never
        // finished would keep it looping.
        for (int i = 0; i < 10000; ++i) host.StartRoutine(TwoFrames());
        while (engine::RoutineScheduler::Get().LiveCount() > 0) engine::Engine::RunFrame();
    }
    // Counts routines, not batches: 3 iterations report 30,000 items.
    state.SetItemsProcessed(state.iterations() * 10000);
    engine::Engine::Reset();
}
BENCHMARK(StartAndFinishTenThousandRoutines)->Unit(benchmark::kMillisecond);

}  // namespace

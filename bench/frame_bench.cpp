#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/HeapCounter.h"

namespace {

// Heap allocations per iteration of the timed loop: steady frames must make none.
void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations());
}

void EmptyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Engine::RunFrame();
    const long long before = benchsupport::HeapAllocations();
    for (auto _ : state) engine::Engine::RunFrame();
    CountAllocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(EmptyFrame);

// 1,000 components that each have frame and step hooks.
struct Busy : engine::Component {
    int n = 0;
    void OnFrame() override { ++n; }
    void OnPhysicsStep() override { ++n; }
};

void FrameOfThousandComponents(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("busy").Attach<Busy>();
    engine::Engine::RunFrame();
    const long long before = benchsupport::HeapAllocations();
    for (auto _ : state) engine::Engine::RunFrame();
    CountAllocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(FrameOfThousandComponents);

}  // namespace

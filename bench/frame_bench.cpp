#include <benchmark/benchmark.h>

#include <vector>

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

// A level's mix: 1,000 components of which a few have pass hooks and the rest only life-cycle
// hooks, so a frame should cost what those few cost.
struct Quiet : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

void FrameOfThousandComponentsFewWithHooks(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine::SceneObject::Create("component");
        if (i % 50 == 0) {
            o.Attach<Busy>();
        } else {
            o.Attach<Quiet>();
        }
    }
    engine::Engine::RunFrame();
    const long long before = benchsupport::HeapAllocations();
    for (auto _ : state) engine::Engine::RunFrame();
    CountAllocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(FrameOfThousandComponentsFewWithHooks);

// The same mix while a pool's worth of hooked objects goes off and on again every frame.
void FrameOfThousandComponentsTogglingTwenty(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<engine::SceneObject*> pooled;
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine::SceneObject::Create("component");
        if (i % 50 == 0) {
            o.Attach<Busy>();
            pooled.push_back(&o);
        } else {
            o.Attach<Quiet>();
        }
    }
    engine::Engine::RunFrame();
    engine::Engine::RunFrame();
    const long long before = benchsupport::HeapAllocations();
    bool on = false;
    for (auto _ : state) {
        for (engine::SceneObject* o : pooled) o->Activate(on);
        on = !on;
        engine::Engine::RunFrame();
    }
    CountAllocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(FrameOfThousandComponentsTogglingTwenty);

// Each frame one component, attached disabled long before, is enabled for the first time: its
// first-frame hook is queued and run, as when play first wakes a pooled object.
constexpr int kFreshComponents = 2000;

struct Wakes : engine::Component {
    int firsts = 0;
    void OnFirstFrame() override { ++firsts; }
};

void FrameEnablingOneFreshComponent(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<Wakes*> fresh;
    for (int i = 0; i < kFreshComponents; ++i) {
        auto& c = engine::SceneObject::Create("fresh").Attach<Wakes>();
        c.SetEnabled(false);
        fresh.push_back(&c);
    }
    engine::Engine::RunFrame();
    fresh[0]->SetEnabled(true);
    engine::Engine::RunFrame();
    const long long before = benchsupport::HeapAllocations();
    std::size_t next = 1;
    for (auto _ : state) {
        fresh[next++]->SetEnabled(true);
        engine::Engine::RunFrame();
    }
    CountAllocations(state, before);
    engine::Engine::Reset();
}
BENCHMARK(FrameEnablingOneFreshComponent)->Iterations(kFreshComponents - 1);

}  // namespace

#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

void EmptyFrame(benchmark::State& state) {
    engine::Engine::Reset();
    for (auto _ : state) engine::Engine::RunFrame();
    engine::Engine::Reset();
}
BENCHMARK(EmptyFrame);

// A frame of 1,000 components that each have frame and step hooks.
struct Busy : engine::Component {
    int n = 0;
    void OnFrame() override { ++n; }
    void OnPhysicsStep() override { ++n; }
};

void FrameOfThousandComponents(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("busy").Attach<Busy>();
    engine::Engine::RunFrame();
    for (auto _ : state) engine::Engine::RunFrame();
    engine::Engine::Reset();
}
BENCHMARK(FrameOfThousandComponents);

}  // namespace

// The camera bounds' set-up: the first confinement after bounds of N corners are set builds
// the region the view's centre may take. A cog keeps every corner concave and every hull
// next to others, as a jagged cave outline would.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/camera/ViewConfiner.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

std::vector<engine::Vector2> Cog(int corners) {
    std::vector<engine::Vector2> cog;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        const float r = i % 2 == 0 ? 100.0f : 80.0f;
        cog.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return cog;
}

void BM_ConfinerSetUp(benchmark::State& state) {
    auto& confiner = engine::SceneObject::Create("vcam").Attach<engine::ViewConfiner>();
    const std::vector<engine::Vector2> cog = Cog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        confiner.SetBounds(cog);
        benchmark::DoNotOptimize(confiner.Confine({0, 95}, {8, 6}, 0));
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_ConfinerSetUp)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

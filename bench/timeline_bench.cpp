// A looping timeline of many lanes played frame after frame, and the heap allocations it makes:
// playing must make none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "support/HeapCounter.h"

namespace {

using engine::Engine;

constexpr int kLanes = 50;

void FrameWithALoopingTimeline(benchmark::State& state) {
    Engine::Reset();
    auto timeline = std::make_shared<engine::Timeline>();
    // Sized in full before the lanes are made: the ease callbacks keep raw pointers into it, so it
    // must not grow afterwards.
    std::vector<float> values(kLanes);
    int cues = 0;
    auto& brain = engine::SceneObject::Create("Main Camera").Attach<engine::CameraBrain>();
    auto& shots = timeline->AddShotLane(brain);
    for (int i = 0; i < kLanes; ++i) {
        // Each lane starts 0.02 after the one before: lane 49 starts at 0.98 and its ease ends at
        // 1.98, so many lanes are active at once.
        const double start = 0.02 * i;
        timeline->AddActiveLane(engine::SceneObject::Create("Shown")).Span(start, start + 0.5);
        float* v = &values[static_cast<std::size_t>(i)];
        timeline->AddEaseLane().Float(start, start + 1, 0, 1, [v](float x) { *v = x; }, engine::Ease::SineInOut);
        timeline->AddCueLane().At(start + 0.25, [&cues] { ++cues; });
        // A shot fills the first half of its 0.02 slot, so shots never overlap: lane 1's runs from
        // 0.02 to 0.03.
        shots.Shot(start, start + 0.01, engine::SceneObject::Create("Shot").Attach<engine::VirtualCamera>());
    }
    auto& player = engine::SceneObject::Create("Director").Attach<engine::TimelinePlayer>();
    player.SetEndMode(engine::TimelineEnd::Loop);
    player.SetTimeline(timeline);
    player.Play();
    Engine::RunFrames(300);  // past every first-use cost and several loops
    const long long start = benchsupport::HeapAllocations();
    for (auto _ : state) Engine::RunFrame();
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchsupport::HeapAllocations() - start) / static_cast<double>(state.iterations());
    // Nothing else reads the results, so this keeps the compiler from dropping the callbacks'
    // writes.
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(cues);
    // The callbacks point at locals of this function, so the engine is reset while those still
    // exist.
    Engine::Reset();
}
BENCHMARK(FrameWithALoopingTimeline);

}  // namespace

/*
 * Times a frame callback under Google Benchmark and publishes the renderer's statistics and the
 * heap allocations as counters.
 */
#include "support/DrawnFrames.h"

#include "platform/render/Renderer.h"
#include "support/HeapCounter.h"

namespace benchsupport {

void MeasureDrawnFrames(benchmark::State& state, const std::function<void()>& frame) {
    // Work queued during set-up finishes here, so the first timed pass does not pay for it.
    engine::Renderer::WaitForGpu();
    const long long heapBefore = HeapAllocations();
    for (auto _ : state) {
        frame();
        engine::Renderer::WaitForGpu();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = engine::Renderer::Stats().drawCalls;
    state.counters["shapes"] = engine::Renderer::Stats().shapes;
    state.counters["allocs_per_frame"] = static_cast<double>(HeapAllocations() - heapBefore) / frames;
}

}  // namespace benchsupport

#pragma once

#include <functional>

#include <benchmark/benchmark.h>

namespace benchsupport {

// Times `frame` (one game frame or a bare draw) with the GPU waited for, and reports the
// draw calls, shapes and heap allocations of the process per frame.
void MeasureDrawnFrames(benchmark::State& state, const std::function<void()>& frame);

}  // namespace benchsupport

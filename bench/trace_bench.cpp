#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "content/templates/PlayerTemplate.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "stage/LevelRun.h"
#include "support/HeapCounter.h"
#include "support/WalledFloor.h"

namespace {

// The heroine running between two walls with the run traced to a file, as --trace does: the
// cost of a traced step and its heap allocations beyond the file's own buffering.
void TracedRun(benchmark::State& state) {
    engine::Engine::Reset();
    content::RegisterPlayerTemplate();
    PlayerCharacter::SetNowInPlay(true);
    benchsupport::BuildWalledFloor();
    std::FILE* sink = std::fopen("/dev/null", "w");
    {
        stage::LevelRun run([sink](std::string_view line) { std::fwrite(line.data(), 1, line.size(), sink); }, {});
        engine::Engine::RunFrame(engine::Time::kStepSeconds);
        engine::Assets::Spawn("Player");
        for (int i = 0; i < 500; ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);
        const long long before = benchsupport::HeapAllocations();
        for (auto _ : state) engine::Engine::RunFrame(engine::Time::kStepSeconds);
        state.counters["allocations/step"] = benchmark::Counter(
            static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations()));
    }
    std::fclose(sink);
    engine::Engine::Reset();
}
BENCHMARK(TracedRun);

}  // namespace

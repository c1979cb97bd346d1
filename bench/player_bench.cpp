#include <benchmark/benchmark.h>

#include "content/templates/EffectTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "support/HeapCounter.h"
#include "support/WalledFloor.h"

namespace {

// The heroine running between two walls, turning at each: one physics step per frame, with
// the heap allocations of steady play counted per step.
void HeroineRunsAndTurns(benchmark::State& state) {
    engine::Engine::Reset();
    content::RegisterPlayerTemplate();
    PlayerCharacter::SetNowInPlay(true);
    benchsupport::BuildWalledFloor();
    engine::Engine::RunFrame(engine::Time::kStepSeconds);
    engine::Assets::Spawn("Player");
    for (int i = 0; i < 500; ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);  // past the first turns
    const long long before = benchsupport::HeapAllocations();
    for (auto _ : state) engine::Engine::RunFrame(engine::Time::kStepSeconds);
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations()));
    engine::Engine::Reset();
}
BENCHMARK(HeroineRunsAndTurns);

// The same run with a jump every 1.2 s: take-offs, landings and her squash and stretch.
void HeroineJumpsAndLands(benchmark::State& state) {
    engine::Engine::Reset();
    content::RegisterEffectTemplates();  // the take-off and landing dust, as in play
    content::RegisterPlayerTemplate();
    PlayerCharacter::SetNowInPlay(true);
    benchsupport::BuildWalledFloor();
    engine::Engine::RunFrame(engine::Time::kStepSeconds);
    auto* character = engine::Assets::Spawn("Player")->Find<PlayerCharacter>();
    constexpr int kStepsPerJump = 60;
    long long step = 0;
    auto run = [&] {
        if (++step % kStepsPerJump == 0) character->Jump();
        engine::Engine::RunFrame(engine::Time::kStepSeconds);
    };
    for (int i = 0; i < 500; ++i) run();
    const long long before = benchsupport::HeapAllocations();
    for (auto _ : state) run();
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations()));
    engine::Engine::Reset();
}
BENCHMARK(HeroineJumpsAndLands);

}  // namespace

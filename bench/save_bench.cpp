// The save a clear makes (the progress record through SaveData::Save, into a save file on
// disk), timed on the game thread alone: how long the frame of a clear waits for it. Background
// hands the record to the writer thread; Synchronous commits it on the game thread, as every
// save did before the writer. WhileCommitting hands a save over while the writer is still busy
// with the one before.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/SaveData.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/SaveStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// The main store on a fresh file in the temp folder, removed afterwards.
class BenchStore {
public:
    explicit BenchStore(engine::save::Writing writing) {
        engine::ResetRegistry::ResetAll();
        std::filesystem::remove_all(folder_, ec_);
        engine::SaveStore::Main() = engine::SaveStore(folder_, writing);
    }
    ~BenchStore() {
        engine::ResetRegistry::ResetAll();
        std::filesystem::remove_all(folder_, ec_);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / "wisprun-save-bench";
    std::error_code ec_;
};

SaveData ClearedRecord(int level) {
    SaveData record = SaveData::Fresh();
    record.clearedChapter = 1;
    record.clearedStage = level;
    record.boolVars["watchIntro"] = true;
    return record;
}

double SecondsOfSave(SaveData record) {
    const auto start = Clock::now();
    record.Save();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void SaveAtAClear(benchmark::State& state, engine::save::Writing writing) {
    BenchStore store(writing);
    int level = 0;
    for (auto _ : state) {
        state.SetIterationTime(SecondsOfSave(ClearedRecord(++level % 10)));
        engine::SaveStore::Main().Flush();  // one save per clear: the last is in before the next
    }
}
BENCHMARK_CAPTURE(SaveAtAClear, Background, engine::save::Writing::Background)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveAtAClear, Synchronous, engine::save::Writing::Synchronous)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void SaveWhileCommitting(benchmark::State& state) {
    BenchStore store(engine::save::Writing::Background);
    int level = 0;
    for (auto _ : state) state.SetIterationTime(SecondsOfSave(ClearedRecord(++level % 10)));
    engine::SaveStore::Main().Flush();
}
// A bounded run: every save handed over is still committed, a few milliseconds each.
BENCHMARK(SaveWhileCommitting)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

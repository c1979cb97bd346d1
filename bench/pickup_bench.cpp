// Steady play through the game's own flow, one frame of one physics step per iteration, with the
// heap allocations counted per step of play (level loads and clears left out) and over the
// steps where a key was taken or put back, a checkpoint lit or a switch broadcast. The first level of a run warms
// what is made once (each pooled copy's first use) and is reported on its own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "content/Content.h"
#include "objects/IceSwitch.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Startup.h"
#include "platform/assets/Assets.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerCharacter.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageManager.h"
#include "stage/StageStarter.h"
#include "support/HeapCounter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 40;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Placement(float x, float y, float scaleX = 1) {
    return R"({"position": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(, 0], "rotation": [0, 0, 0, 1], "scale": [)" +
           std::to_string(scaleX) + ", 1, 1]}";
}

std::string Record(const std::string& address, const std::string& placements, int count) {
    std::string options;
    for (int i = 0; i < count; ++i) options += std::string(i ? ", " : "") + R"({"intOption": 0})";
    return R"({"template": ")" + address + R"(", "tDatas": [)" + placements + R"(], "optionValues": [)" + options + "]}";
}

// Chapter 1 made of `kLevels` copies of one level with these objects over a long floor.
void WriteChapter(const fs::path& root, const std::string& objects) {
    const std::string level = R"({"data": {"playerData": {"position": [0, 0, 0], "isFaceLeft": false}, "objectDatas": [)" +
                              Record("Ground", Placement(20, -0.5f, 60), 1) + ", " + objects + "]}}";
    std::string list;
    for (int i = 0; i < kLevels; ++i) {
        list += std::string(i ? ", " : "") + "\"Level" + std::to_string(i) + "\"";
        Write(root / "StageDatas/Chapter1" / ("Level" + std::to_string(i) + ".asset.json"), level);
    }
    Write(root / "StageDatas/Chapter1/Level Data Container.asset.json", R"({"chapter": 1, "dataList": [)" + list + "]}");
}

struct Tally {
    long long steps = 0;
    long long allocations = 0;

    [[nodiscard]] double PerStep() const {
        return steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    }
};

// Classifies each frame: in play or not, a key taken or put back or a checkpoint lit in it or not.
class Run {
public:
    Run() {
        stage::ClearZoneKey::OnKeyCountChanged().Add([this](int, int) { ++keyChanges_; });
        IceSwitch::OnTriggered().Add([this](int) { ++keyChanges_; });  // a switch flip counts as an event
    }

    void Frame() {
        stage::StageManager* manager = stage::StageManager::Instance();
        if (manager && manager != subscribed_) {
            manager->OnSavePointRenewed.Add([this] { ++checkpointsLit_; });
            subscribed_ = manager;
        }
        const bool inPlay = PlayerCharacter::NowInPlay() && manager && !manager->NowCleared();
        const int eventsBefore = keyChanges_ + checkpointsLit_;
        const long long before = benchsupport::HeapAllocations();
        engine::Engine::RunFrame(engine::Time::kStepSeconds);
        const long long made = benchsupport::HeapAllocations() - before;
        if (!inPlay) return;
        if (manager->NowCleared()) {
            ++levelsCleared_;
            return;
        }
        ++play_.steps;
        play_.allocations += made;
        if (keyChanges_ + checkpointsLit_ != eventsBefore) {
            ++events_.steps;
            events_.allocations += made;
        }
    }

    [[nodiscard]] int LevelsCleared() const { return levelsCleared_; }
    [[nodiscard]] long long EventSteps() const { return events_.steps; }
    [[nodiscard]] const Tally& Play() const { return play_; }
    [[nodiscard]] const Tally& Events() const { return events_; }

private:
    int keyChanges_ = 0;
    int checkpointsLit_ = 0;
    int levelsCleared_ = 0;
    stage::StageManager* subscribed_ = nullptr;
    Tally play_;
    Tally events_;
};

// Starts the game on the written chapter, in a scratch folder, as the game binary does.
class Session {
public:
    explicit Session(const std::string& objects) {
        std::error_code ec;
        fs::remove_all(work_, ec);
        WriteChapter(work_ / "assets", objects);
        engine::LaunchOptions options;
        options.headless = true;
        options.mute = true;
        options.saveDir = work_ / "saves";
        engine::StartServices(options, fs::read_symlink("/proc/self/exe", ec));
        const fs::path shipped = engine::Assets::Root();  // the sounds and everything else
        engine::Assets::SetRoot(work_ / "assets");
        engine::Assets::AddRoot(shipped);
        content::RegisterContent();
        engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
        stage::StageStarter::StartLevel(1, 0);
    }
    ~Session() {
        engine::ResetRegistry::ResetAll();
        engine::StopServices();
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    fs::path work_ = fs::temp_directory_path() / "wisprun-pickup-bench";
};

void Report(benchmark::State& state, const Run& first, const Run& steady) {
    state.counters["allocations/step"] = steady.Play().PerStep();
    state.counters["allocations/event step"] = steady.Events().PerStep();
    state.counters["event steps"] = static_cast<double>(steady.EventSteps());
    state.counters["first allocations/event step"] = first.Events().PerStep();
}

// Over a key, a checkpoint, two more keys and a second checkpoint into the exit, level after
// level.
void KeysAndCheckpointsInPlay(benchmark::State& state) {
    const Session session(Record("Key", Placement(4, 1) + ", " + Placement(12, 1) + ", " + Placement(16, 1), 3) + ", " +
                          Record("Checkpoint", Placement(8, 0) + ", " + Placement(20, 0), 2) + ", " +
                          Record("Exit", Placement(26, 0), 1));
    Run first;
    for (int i = 0; i < 20000 && first.LevelsCleared() < 1; ++i) first.Frame();
    if (first.LevelsCleared() < 1) {
        state.SkipWithError("the first level was not cleared");
        return;
    }
    Run steady;
    for (auto _ : state) steady.Frame();
    Report(state, first, steady);
    state.counters["levels cleared"] = steady.LevelsCleared();
}
BENCHMARK(KeysAndCheckpointsInPlay)->Iterations(6000);

// Past a checkpoint, over a key and into a death zone, again and again: each restart flies her
// back and puts the key back.
void KeyTakenAndPutBackByDeath(benchmark::State& state) {
    const Session session(Record("Checkpoint", Placement(4, 0), 1) + ", " + Record("Key", Placement(8, 1), 1) + ", " +
                          Record("Dead Zone", Placement(12, 0.5f, 2), 1) + ", " + Record("Exit", Placement(40, 0), 1));
    Run first;
    for (int i = 0; i < 20000 && first.EventSteps() < 6; ++i) first.Frame();  // three deaths
    if (first.EventSteps() < 6) {
        state.SkipWithError("she did not die three times");
        return;
    }
    Run steady;
    for (auto _ : state) steady.Frame();
    Report(state, first, steady);
}
BENCHMARK(KeyTakenAndPutBackByDeath)->Iterations(3000);

// A switch melts the wall of ice ahead of her, level after level; each flip holds the game half
// a second and then melts the wall.
void SwitchMeltsTheWall(benchmark::State& state) {
    const std::string wall = R"({"position": [14, 1.5, 0], "rotation": [0, 0, 0, 1], "scale": [1, 3, 1]})";
    const Session session(Record("Ice Switch", Placement(6, 0.5f), 1) + ", " + Record("Ice", wall, 1) + ", " +
                          Record("Exit", Placement(24, 0), 1));
    Run first;
    for (int i = 0; i < 20000 && first.LevelsCleared() < 1; ++i) first.Frame();
    if (first.LevelsCleared() < 1) {
        state.SkipWithError("the first level was not cleared");
        return;
    }
    Run steady;
    for (auto _ : state) steady.Frame();
    Report(state, first, steady);
    state.counters["levels cleared"] = steady.LevelsCleared();
}
BENCHMARK(SwitchMeltsTheWall)->Iterations(6000);

}  // namespace

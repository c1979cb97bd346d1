// A player's machine may lose power at any moment. The game is killed at random moments while
// it plays chapter 1's levels in turn from their replays (each clear saves), and after every
// kill the store must open as it is, never holding less progress than a finished run left, and
// never set aside as damaged. 20 kills here; WISPRUN_PLAY_KILL_ROUNDS=200 (scripts/fuzz) for
// the long form.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "core/SaveData.h"
#include "platform/save/SaveStore.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

int Rounds() {
    const char* set = std::getenv("WISPRUN_PLAY_KILL_ROUNDS");
    return set ? std::max(1, std::atoi(set)) : 20;
}

// The progress the store holds now (-1 for none), read as the game reads it.
int StoredProgress(const std::filesystem::path& saves) {
    const auto stored = engine::SaveStore(saves).Get(SaveData::kStoreKey);
    if (!stored) return -1;
    std::string error;
    const auto record = SaveData::FromJson(*stored, error);
    EXPECT_TRUE(record.has_value()) << error;
    return record ? record->StageProcessCount() : -1;
}

bool AnythingSetAside(const std::filesystem::path& saves) {
    for (const auto& entry : std::filesystem::directory_iterator(saves)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

TEST(KillDuringPlay, NoKillDamagesTheStoreOrTakesAFinishedClearAway) {
    const testsupport::TempFolder folder;
    const auto saves = folder.Path() / "save";
    std::mt19937 random(20261225);
    int promised = -1;  // the furthest progress a run that ended by itself reported
    int cleared = 0;    // levels cleared so far, as the store holds them
    int killed = 0, finished = 0;
    // Each level's first run is not killed: it times the level, so the kills of its later runs
    // spread over that level's own length however loaded the machine is.
    std::map<int, std::chrono::microseconds> runTimes;
    for (int round = 0; round <= Rounds(); ++round) {
        const int level = cleared % 6;  // the furthest open level, then round again
        const std::string replay =
            (std::filesystem::path(WISPRUN_REPLAYS) / "chapter1" / ("Level" + std::to_string(level) + ".input")).string();
        const auto started = std::chrono::steady_clock::now();
        testsupport::RunningGame game(folder.Path(), {"--level", "1-" + std::to_string(level + 1), "--input-file", replay,
                                                      "--until-clear", "--max-frames", "6000"});
        // Anywhere from the start to a little past the end the level's first run took: some
        // kills land in the level, some at the clear and its save, some after the run has ended.
        const auto timed = runTimes.find(level);
        const bool killing = timed != runTimes.end();
        const auto wait = killing ? std::chrono::microseconds(random() % (timed->second.count() * 13 / 10 + 1)) : 0us;
        if (killing) {
            std::this_thread::sleep_for(wait);
            kill(game.Pid(), SIGKILL);
        }
        const auto outcome = game.Finish(30s);
        ASSERT_TRUE(outcome.has_value());
        if (!killing) {
            runTimes[level] = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        }
        const bool clearedByItself = outcome->code == 0 && outcome->Summary().find("wisprun: cleared") == 0;
        if (clearedByItself) {
            promised = std::max(promised, 1000 + level);
            ++finished;
        } else {
            ++killed;
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(wait.count()) + " us");
        ASSERT_FALSE(AnythingSetAside(saves)) << "a kill damaged the save file";
        const int progress = StoredProgress(saves);
        ASSERT_GE(progress, promised) << "a finished clear was lost";
        if (progress >= 1000 + level) cleared = std::max(cleared, level + 1);  // saved before the kill
    }
    EXPECT_GT(killed, 0);
    EXPECT_GT(finished, 1);
    EXPECT_GT(cleared, 1) << "the runs never moved on past the first level";
}

}  // namespace

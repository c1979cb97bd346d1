#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/save/KillAtStep.h"
#include "platform/save/SaveStore.h"
#include "support/TempFolder.h"

using engine::SaveStore;
namespace fs = std::filesystem;

namespace {

// Several pages of padding, so that a record half written would show.
nlohmann::ordered_json Record(long n) {
    return {{"clearedStage", n}, {"pad", std::string(9000, static_cast<char>('a' + n % 26))}};
}

// The number of a whole record, or -1 when it is not one.
long NumberOf(const nlohmann::ordered_json& record) {
    if (!record.is_object() || !record.contains("clearedStage") || !record.contains("pad")) return -1;
    const long n = record["clearedStage"].get<long>();
    return record == Record(n) ? n : -1;
}

// Forked: saves record after record, each handed to the writer, and reports each one the
// writer has committed, until it is killed.
[[noreturn]] void SaveUntilKilled(const fs::path& folder, int report) {
    SaveStore store(folder, engine::save::Writing::Background);
    const auto stored = store.Get("SaveData");
    long n = stored ? NumberOf(*stored) : -1;
    if (n < 0) _exit(3);
    for (;;) {
        store.Set("SaveData", Record(++n));
        store.Flush();
        if (write(report, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Reopens the save as the game would: the number of its record, -1 when the record is not
// whole, -2 when the file did not open cleanly.
long Reopened(const fs::path& folder) {
    engine::LogCapture log;
    const auto stored = SaveStore(folder, engine::save::Writing::Synchronous).Get("SaveData");
    if (log.Count(engine::LogLevel::Error) > 0 || !stored) return -2;
    return NumberOf(*stored);
}

// A journal left behind: the kill came inside a commit.
bool LeftAJournal(const fs::path& folder) {
    std::error_code ec;
    return fs::file_size(folder / "save.db-journal", ec) > 0 && !ec;
}

bool ReadNumber(int fd, long& n) { return read(fd, &n, sizeof n) == sizeof n; }

int Rounds() {
    const char* set = std::getenv("WISPRUN_SAVE_KILL_ROUNDS");
    return set != nullptr ? std::atoi(set) : 30;
}

// Forked: makes one save, killed just before the writer's `step`-th file operation.
[[noreturn]] void SaveKilledAtStep(const fs::path& folder, int step) {
    savetest::KillAtStep::Install();
    SaveStore store(folder, engine::save::Writing::Background);
    const auto stored = store.Get("SaveData");
    const long n = stored ? NumberOf(*stored) : -1;
    if (n < 0) _exit(3);
    savetest::KillAtStep::Arm(step);
    store.Set("SaveData", Record(n + 1));
    store.Flush();
    _exit(0);  // the commit took fewer steps
}

// Every moment of a commit in turn: before each write, sync, truncate and delete it makes.
TEST(SaveStoreKill, AKillAtEachStepOfACommitLeavesThePreviousOrTheNewRecord) {
    testsupport::TempFolder temp;
    SaveStore(temp.Path()).Set("SaveData", Record(0));
    long last = 0;
    int rolledBack = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 200) << "the commit never completed";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveKilledAtStep(temp.Path(), step);
        int status = 0;
        waitpid(child, &status, 0);
        const long found = Reopened(temp.Path());
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(found, last + 1) << "a completed save is in the file";
            EXPECT_GT(rolledBack, 2) << "the kills fell inside the commit";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        ASSERT_TRUE(found == last || found == last + 1) << "step " << step << ": record " << found << " after " << last;
        if (found == last) ++rolledBack;
        last = found;
    }
}

// Forked: writes three keys in one SetAll, killed just before the writer's `step`-th file operation.
[[noreturn]] void SetAllKilledAtStep(const fs::path& folder, int step, long n) {
    savetest::KillAtStep::Install();
    SaveStore store(folder, engine::save::Writing::Background);
    savetest::KillAtStep::Arm(step);
    store.SetAll({{"A", Record(n)}, {"B", Record(n)}, {"C", Record(n)}});
    store.Flush();
    _exit(0);
}

// The numbers of the three keys a SetAll writes, -1 for one that is missing or not whole.
std::vector<long> ReopenedAll(const fs::path& folder) {
    engine::LogCapture log;
    const SaveStore store(folder, engine::save::Writing::Synchronous);
    std::vector<long> found;
    for (const char* key : {"A", "B", "C"}) {
        const auto stored = store.Get(key);
        found.push_back(stored ? NumberOf(*stored) : -1);
    }
    return found;
}

// Settings are several keys written when the screen closes: a kill inside that commit must
// leave all of them as they were or all of them new, never a mix.
TEST(SaveStoreKill, AKillAtEachStepOfASetAllLeavesEveryKeyOldOrEveryKeyNew) {
    testsupport::TempFolder temp;
    SaveStore(temp.Path()).SetAll({{"A", Record(0)}, {"B", Record(0)}, {"C", Record(0)}});
    long last = 0;
    int rolledBack = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 200) << "the commit never completed";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SetAllKilledAtStep(temp.Path(), step, last + 1);
        int status = 0;
        waitpid(child, &status, 0);
        const std::vector<long> found = ReopenedAll(temp.Path());
        ASSERT_TRUE(found[0] == found[1] && found[1] == found[2])
            << "step " << step << ": " << found[0] << ", " << found[1] << ", " << found[2];
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(found[0], last + 1) << "a completed SetAll is in the file";
            EXPECT_GT(rolledBack, 2) << "the kills fell inside the commit";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        ASSERT_TRUE(found[0] == last || found[0] == last + 1) << "step " << step;
        if (found[0] == last) ++rolledBack;
        last = found[0];
    }
}

// A kill at a random moment of a save, mostly inside the writer's commit, leaves the record of the
// save before or the new one, whole, and a file that opens without being set aside. A long soak:
// WISPRUN_SAVE_KILL_ROUNDS=5000 ctest --preset dev -R SaveStoreKill
TEST(SaveStoreKill, AKillMidSaveLeavesThePreviousOrTheNewRecord) {
    testsupport::TempFolder temp;
    SaveStore(temp.Path()).Set("SaveData", Record(0));
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3000);

    long last = 0;
    int insideCommit = 0;
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveUntilKilled(temp.Path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        long confirmed = last;
        long n = 0;
        if (ReadNumber(pipeEnds[0], n)) confirmed = n;  // saving is under way
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (ReadNumber(pipeEnds[0], n)) confirmed = n;
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        if (LeftAJournal(temp.Path())) ++insideCommit;
        const long found = Reopened(temp.Path());
        ASSERT_TRUE(found == confirmed || found == confirmed + 1)
            << "round " << round << ": record " << found << " after " << confirmed << " was committed";
        last = found;
    }
    EXPECT_GT(insideCommit, 0) << "no kill landed inside a commit in " << rounds << " rounds";
}

}  // namespace

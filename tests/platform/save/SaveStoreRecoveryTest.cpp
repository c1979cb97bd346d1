/*
 * Checks what a store does when its folder or its save.db cannot be used. The damage helpers put a
 * bad save.db in place, as raw bytes or through sqlite3, and a store opened on it must move that
 * file aside, log an error and start empty. Where the folder cannot be written, the store must go
 * on in memory, say so once and leave the file alone. Log captures start before the store opens,
 * since opening may already log.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/save/ReadOnlyFolder.h"
#include "platform/save/Writings.h"
#include "support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// ASSERT_ macros return from the enclosing function, so this helper has to return void, and a
// failed statement ends the helper but not the test that called it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    // The whole name must match: eight digits, T, six digits and Z, then perhaps a dash and a
    // number. The bare save.db is therefore not counted.
    static const std::regex kName(R"(save\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
    }
    return found;
}

void WriteGarbage(const fs::path& file) {
    // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    WriteBytes(file, bytes);
}

// A real save with enough entries to span many pages, cut in half.
void WriteTruncatedSave(const fs::path& file) {
    {
        // The inner scope closes the store before the file is measured and cut. The cut keeps the
        // front of the file, so it still begins like a database but lacks its later pages.
        SaveStore store(file.parent_path());
        for (int i = 0; i < 300; ++i) store.Set("level." + std::to_string(i), std::string(200, 'x'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

void WriteForeignDatabase(const fs::path& file) {
    // A sound database that has no entries table at all.
    RunSql(file, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}

void WriteMisshapenSave(const fs::path& file) {
    RunSql(file, "CREATE TABLE entries(key TEXT, value TEXT, extra BLOB)");
}

// Tables with our columns that take no save of ours, or not for long.
void WriteTable(const fs::path& file, const char* sql) { RunSql(file, sql); }
// In a WITHOUT ROWID table this key is a plain column with integer affinity: "chapter" would still
// go in as text, but a key "12" would turn into the number 12.
void WriteIntegerKeyedSave(const fs::path& file) {
    WriteTable(file, "CREATE TABLE entries(key INTEGER PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
}
// STRICT refuses text that does not convert to an integer: the JSON text 1 would fit, an object
// would not.
void WriteStrictSave(const fs::path& file) {
    WriteTable(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value INT NOT NULL) STRICT, WITHOUT ROWID");
}
// Short values pass and longer ones fail: 12 has two characters and is taken, 0.5 has three and is
// refused.
void WriteCheckedSave(const fs::path& file) {
    WriteTable(file,
               "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL CHECK(length(value) < 3)) "
               "WITHOUT ROWID");
}
// The columns are right here, and only the trigger makes inserts fail, so comparing columns would
// not tell this table from a good one.
void WriteTriggeredSave(const fs::path& file) {
    WriteTable(file,
               "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
               "CREATE TRIGGER no_saves BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'no'); END");
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> write;
};

TEST(SaveStoreRecovery, UnreadableFileIsKeptAsideAndAFreshSaveStarts) {
    const std::vector<DamageCase> cases{
        {"random bytes", WriteGarbage},
        {"truncated save", WriteTruncatedSave},
        {"database of another program", WriteForeignDatabase},
        {"entries table of the wrong shape", WriteMisshapenSave},
        {"entries keyed by integers", WriteIntegerKeyedSave},
        {"strict entries", WriteStrictSave},
        {"entries with a check", WriteCheckedSave},
        {"entries with a trigger", WriteTriggeredSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder temp;
        const fs::path file = temp.Path() / "save.db";
        c.write(file);
        // Taken before the store opens, to compare with the copy set aside.
        const std::string original = ReadBytes(file);

        LogCapture log;
        SaveStore store(temp.Path());
        EXPECT_TRUE(store.IsPersistent());
        const auto aside = SetAsideFiles(temp.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the unreadable file must be kept as it was";
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));

        // level.0 is the first key of the truncated save, so finding it would mean that entries
        // were carried over from the damaged file.
        EXPECT_FALSE(store.Has("level.0"));
        EXPECT_TRUE(store.Set("chapter", 1));
        // The store stays open while a second one reads the folder below, so the value has to be
        // in the file by then.
        store.Flush();
        EXPECT_EQ(SaveStore(temp.Path()).Get("chapter"), json(1));
    }
}

TEST(SaveStoreRecovery, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    testsupport::TempFolder temp;
    const fs::path file = temp.Path() / "save.db";
    const engine::LogCapture log;
    // The first store is closed before the second damage, which frees the folder. Both openings
    // can fall within the same second, where a name made of the time alone would be the same
    // twice.
    WriteBytes(file, std::string(4096, 'a'));
    { SaveStore first(temp.Path()); }
    WriteBytes(file, std::string(4096, 'b'));
    { SaveStore second(temp.Path()); }

    // Each copy is told apart by its first byte.
    std::string firstBytes;
    for (const auto& path : SetAsideFiles(temp.Path())) firstBytes += ReadBytes(path).substr(0, 1);
    // Directory order is unspecified, hence the sort. Had the second copy replaced the first, the
    // result would be "b" instead of "ab".
    std::sort(firstBytes.begin(), firstBytes.end());
    EXPECT_EQ(firstBytes, "ab");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Writes must still return true although nothing reaches the disk, so callers need no special case
// for a session kept in memory.
void ExpectWorksInMemory(SaveStore& store) {
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.Set("chapter", {{"level", 4}}));
    EXPECT_TRUE(store.Set("volume", 0.5));
    EXPECT_EQ(store.Get("chapter"), (json{{"level", 4}}));
    EXPECT_TRUE(store.Delete("volume"));
    EXPECT_FALSE(store.Has("volume"));
}

// A folder below a regular file can never be created, even by root.
TEST(SaveStoreRecovery, FolderThatCannotBeCreatedKeepsTheSessionInMemory) {
    testsupport::TempFolder temp;
    WriteBytes(temp.Path() / "plain-file", "x");
    LogCapture log;
    SaveStore store(temp.Path() / "plain-file" / "wisprun");
    ExpectWorksInMemory(store);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress will not be saved: "));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once, not on every write";
}

TEST(SaveStoreRecovery, ReadOnlyFolderKeepsEarlierProgressReadable) {
    testsupport::TempFolder temp;
    const fs::path folder = temp.Path() / "saves";
    { SaveStore(folder).Set("best", 12); }
    const std::string before = ReadBytes(folder / "save.db");
    savetest::ReadOnlyFolder readOnly(folder);
    readOnly.Lock();

    LogCapture log;
    {
        // The store closes inside this scope, while the folder is still locked, so closing it
        // cannot change the file compared at the end.
        SaveStore store(folder);
        EXPECT_EQ(store.Get("best"), json(12));
        ExpectWorksInMemory(store);
    }
    readOnly.Unlock();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress will not be saved: "));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(SetAsideFiles(folder).empty()) << "a readable save is not damaged";
    EXPECT_EQ(ReadBytes(folder / "save.db"), before);
}

class SaveStoreMidSession : public ::testing::TestWithParam<engine::save::Writing> {};

TEST_P(SaveStoreMidSession, FolderTurningReadOnlyKeepsTheSessionInMemory) {
    testsupport::TempFolder temp;
    const fs::path folder = temp.Path() / "saves";
    fs::create_directories(folder);
    savetest::ReadOnlyFolder readOnly(folder);
    LogCapture log;
    std::vector<std::thread::id> loggedOn;
    // Notes the thread of each log entry received. The listener holds a reference to loggedOn, so
    // it has to be removed before that vector goes away.
    const int listener = engine::Log::AddListener([&](const engine::LogEntry&) { loggedOn.push_back(std::this_thread::get_id()); });
    {
        SaveStore store(folder, GetParam());
        ASSERT_TRUE(store.IsPersistent());
        store.Set("best", 12);
        store.Flush();  // in the file before the folder turns
        readOnly.Lock();
        // The write fails on disk but the value is kept for the session, so Set still returns
        // true, and the loss shows in IsPersistent right after, in both ways of writing.
        EXPECT_TRUE(store.Set("chapter", 2));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said by the next call to the store";
        EXPECT_EQ(store.Get("best"), json(12)) << "values written before carry over";
        EXPECT_EQ(store.Get("chapter"), json(2));
        // One more write after the failure, which must not log a second error.
        EXPECT_TRUE(store.Set("volume", 1));
    }
    // Unlocked only once the store is closed, so that closing it has no chance to write chapter to
    // the file.
    readOnly.Unlock();
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress will not be saved: " + (folder / "save.db").string() + ": "));
    // Comparing with a list of one id checks two things: a single entry was logged, and it came
    // from this thread and not from a background writer.
    EXPECT_EQ(loggedOn, std::vector<std::thread::id>{std::this_thread::get_id()}) << "logged on the game thread";
    SaveStore reopened(folder);
    EXPECT_EQ(reopened.Get("best"), json(12));
    EXPECT_FALSE(reopened.Has("chapter"));
}

INSTANTIATE_TEST_SUITE_P(, SaveStoreMidSession, savetest::kWritings, savetest::WritingName);

}  // namespace

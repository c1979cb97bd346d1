/*
 * Checks how the save store treats its records table when the database on disk is old, damaged or
 * of another shape. Each test writes save.db with plain SQL first and only then opens a SaveStore
 * on the folder. The results fall into three grades: a missing table reads as no records, a bad
 * row is skipped with a warning, and a table of the wrong shape makes the whole save be set aside
 * with an error. RecordBook reads the main store, so the row tests open that one.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/save/RecordTable.h"
#include "platform/save/SaveStore.h"
#include "records/RecordBook.h"
#include "support/TempFolder.h"

namespace {

void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates the file when it does not exist, which is how the tests make their save. A
    // failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A save with the entries table and no records table; the other tests append their own SQL to it.
constexpr const char* kEntriesOnly =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "INSERT INTO entries VALUES('SaveData', '{\"clearedChapter\":1,\"clearedStage\":4}');";

TEST(RecordStore, AStoreFromBeforeRecordsOpensWithNoneAndKeepsItsEntries) {
    testsupport::TempFolder folder;
    RunSql(folder.Path() / "save.db", kEntriesOnly);
    {
        // The inner scope closes this store before the folder is opened again, so the later checks
        // read what was written to disk.
        engine::SaveStore store(folder.Path());
        EXPECT_TRUE(store.Records().empty());
        ASSERT_TRUE(store.Get("SaveData"));
        EXPECT_EQ((*store.Get("SaveData"))["clearedStage"], 4);
        engine::save::RecordRow row;
        row.key = "1-2";
        row.attempts = 3;
        row.best = 900;
        // The length is given because the first byte is zero: built from the bare literal, the
        // string would be empty.
        row.runGhost = std::string("\0\1\2", 3);
        store.SetRecord(row);
    }
    engine::SaveStore reopened(folder.Path());
    ASSERT_EQ(reopened.Records().size(), 1u);
    EXPECT_EQ(reopened.Records().at("1-2").attempts, 3);
    EXPECT_EQ(reopened.Records().at("1-2").best, 900);
    EXPECT_EQ(reopened.Records().at("1-2").runGhost, std::string("\0\1\2", 3)) << "bytes kept whole";
    // The field was never set, and it comes back empty, not as 0.
    EXPECT_FALSE(reopened.Records().at("1-2").bestAssisted);
    EXPECT_TRUE(reopened.Get("SaveData"));
}

struct Garbage {
    const char* name;
    const char* values;   // the row, after the key
    const char* warning;  // what the log says of it
};

// Each bad row sits between two good ones; only it goes.
class GarbageRow : public ::testing::TestWithParam<Garbage> {};

TEST_P(GarbageRow, IsSkippedWithAWarningAndTheOthersRead) {
    testsupport::TempFolder folder;
    // A row that passes every check, used before and after the bad one to show that reading goes
    // on past it.
    const std::string good = "0, 0, 1, 600, 'then', NULL, NULL, '', 'jump@200', NULL";
    RunSql(folder.Path() / "save.db",
           std::string(kEntriesOnly) + engine::save::kCreateRecordTable + ";" +
               "INSERT INTO records VALUES('1-1', " + good + ");" +
               "INSERT INTO records VALUES('1-2', " + GetParam().values + ");" +
               "INSERT INTO records VALUES('1-3', " + good + ");");
    // The capture has to exist before the store is opened, since the warnings are logged while the
    // rows are read.
    engine::LogCapture log;
    engine::SaveStore::OpenMain(folder.Path());
    const auto& levels = records::RecordBook::All();
    EXPECT_TRUE(levels.contains({1, 1}));
    EXPECT_TRUE(levels.contains({1, 3}));
    EXPECT_FALSE(levels.contains({1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().warning)) << GetParam().name;
    // A bad row is worth a warning only; an error would mean that the save as a whole was refused.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(levels.at({1, 3}).best->frames, 600);
}

// Each row has one fault, so the warning can name it: a wrong type, a count below zero, a best of
// 0, a script with no number after the @, or a ghost of three bytes, which is no whole number of
// frames.
INSTANTIATE_TEST_SUITE_P(
    Records, GarbageRow,
    ::testing::Values(
        Garbage{"TextCount", "'many', 0, 1, 600, '', NULL, NULL, '', '', NULL", "record '1-2' is ignored: its attempts"},
        Garbage{"RealBest", "0, 0, 1, 60.5, '', NULL, NULL, '', '', NULL", "record '1-2' is ignored: its best"},
        Garbage{"TextGhost", "0, 0, 1, 600, '', NULL, NULL, '', '', 'ghost'", "its run_ghost is not bytes"},
        Garbage{"NegativeDeaths", "0, -1, 1, 600, '', NULL, NULL, '', '', NULL", "'1-2' is ignored: a count is below"},
        Garbage{"ZeroBest", "0, 0, 1, 0, '', NULL, NULL, '', '', NULL", "not a positive number of frames"},
        Garbage{"BrokenScript", "0, 0, 1, 600, '', NULL, NULL, '', 'jump@', NULL", "cannot be played"},
        Garbage{"TornGhost", "0, 0, 1, 600, '', NULL, NULL, '', '', x'010203'", "not whole frames"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordStore, AKeyThatNamesNoLevelIsSkipped) {
    testsupport::TempFolder folder;
    // The values are all zero or NULL, so the key alone is at fault: its second part is not a
    // number.
    RunSql(folder.Path() / "save.db", std::string(kEntriesOnly) + engine::save::kCreateRecordTable +
                                          ";INSERT INTO records VALUES('1-x', 0, 0, 0, NULL, NULL, NULL, NULL, "
                                          "NULL, NULL, NULL);");
    engine::LogCapture log;
    engine::SaveStore::OpenMain(folder.Path());
    EXPECT_TRUE(records::RecordBook::All().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'1-x' is ignored: it names no level"));
}

TEST(RecordStore, AnotherShapeOfRecordsTableIsNoSave) {
    testsupport::TempFolder folder;
    // The table exists but has just one column, which is treated differently from having no table
    // at all.
    RunSql(folder.Path() / "save.db", std::string(kEntriesOnly) + "CREATE TABLE records(key TEXT);");
    engine::LogCapture log;
    engine::SaveStore store(folder.Path());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its records table has an unexpected shape"));
    // The entries were intact, yet they are gone too: the store starts empty and does not keep
    // half of a save.
    EXPECT_FALSE(store.Get("SaveData")) << "set aside, started fresh";
}

}  // namespace

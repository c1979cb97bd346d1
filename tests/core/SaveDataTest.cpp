/*
 * Checks how a save record measures progress, turns into JSON and back, and copes with stale or
 * damaged data. The plain tests work in memory and through the main store. The SaveDataLoad tests
 * use a real database file instead: StoreRaw() writes text straight into it and opens the main
 * store on it, and OnDisk() reads it back over a separate connection. That way they see what was
 * truly written, not what the store remembers.
 */
#include "core/SaveData.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/SaveStore.h"
#include "support/TempFolder.h"

namespace {

// Leaves unlockedChapter as a fresh record has it, so what the table below finds unlocked comes
// from cleared progress alone.
SaveData Record(int chapter, int stage) {
    SaveData r = SaveData::Fresh();
    r.clearedChapter = chapter;
    r.clearedStage = stage;
    return r;
}

TEST(SaveData, ProgressComparesLevelPlusChapterTimesThousand) {
    // Record(1, 9) stands at 1009. Level 9 of chapter 1 is also 1009 and so is cleared; level 10
    // is 1010, one past it, so it is unlocked but not cleared; chapter 2 starts at 2000 and is
    // neither.
    const struct {
        SaveData record;
        int chapter, level;
        bool cleared, unlocked;
    } cases[] = {
        {SaveData::Fresh(), 1, 0, false, false},  // chapter 1 opens only through unlockedChapter
        {Record(1, 9), 1, 9, true, true},
        {Record(1, 9), 1, 10, false, true},
        {Record(1, 9), 2, 0, false, false},
        {Record(2, 0), 1, 9, true, true},  // a later chapter clears every earlier level
        {Record(3, 9), 3, 9, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.IsClearedStage(c.chapter, c.level), c.cleared) << c.chapter << "/" << c.level;
        EXPECT_EQ(c.record.IsUnLockedStage(c.chapter, c.level), c.unlocked) << c.chapter << "/" << c.level;
    }
    EXPECT_EQ(Record(3, 9).StageProcessCount(), 3009);
}

TEST(SaveData, FreshRecordHasTheTwelveFlagsInOrder) {
    const SaveData fresh = SaveData::Fresh();
    ASSERT_EQ(fresh.boolVars.size(), 12u);
    std::size_t i = 0;
    for (const auto& [name, value] : fresh.boolVars) {
        // The flags must come out in the order of kFlagNames. The assert on the size keeps the
        // index below 12.
        EXPECT_EQ(name, SaveData::kFlagNames[i++]);
        EXPECT_FALSE(value);
    }
    EXPECT_TRUE(SaveData().boolVars.empty()) << "a constructed record has no flags";
}

TEST(SaveData, SaveWritesTheFourPropertiesInOrderAndReadsBack) {
    SaveData r = Record(2, 4);
    r.unlockedChapter = 3;
    r.boolVars["watchOutro"] = true;
    r.Save();
    const auto stored = engine::SaveStore::Main().Get("SaveData");
    ASSERT_TRUE(stored.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored->items()) keys.push_back(key);
    // This order is not alphabetical, so the check fails if the properties ever pass through a
    // container that sorts its keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"clearedChapter", "unlockedChapter", "clearedStage", "boolVars"}));
    std::string error;
    const auto back = SaveData::FromJson(*stored, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->ToJson(), r.ToJson());
}

// A stale record in memory (another screen's, an older copy's) never takes progress away.
TEST(SaveData, ASaveNeverMovesProgressBackFromWhatTheStoreHolds) {
    SaveData further = Record(2, 5);
    further.unlockedChapter = 3;
    further.boolVars["watchIntro"] = true;
    further.Save();
    SaveData stale = Record(1, 3);
    stale.unlockedChapter = 1;
    stale.boolVars["watchChapter1"] = true;
    // Save() changes the record in memory as well. Its 1003 is behind the stored 2005, so it takes
    // over the stored progress and the higher unlocked chapter, and the flags set on either side
    // stay set.
    stale.Save();
    EXPECT_EQ(stale.StageProcessCount(), 2005);
    EXPECT_EQ(stale.unlockedChapter, 3);
    EXPECT_TRUE(stale.boolVars.at("watchIntro"));
    EXPECT_TRUE(stale.boolVars.at("watchChapter1"));
    EXPECT_EQ(engine::SaveStore::Main().Get("SaveData"), stale.ToJson());

    // Chapter and stage are compared as one number. 3000 beats 2005, so stage 0 is kept; taking
    // the higher of each field would have given 3005, a stage nobody cleared.
    SaveData ahead = Record(3, 0);
    ahead.Save();
    EXPECT_EQ(ahead.StageProcessCount(), 3000) << "further progress is saved as it is";
}

TEST(SaveData, StoredNumbersOutOfRangeAreBroughtInsideAndSaid) {
    using nlohmann::ordered_json;
    engine::LogCapture log;
    std::string error;
    const auto read = SaveData::FromJson(
        ordered_json::parse(R"({"clearedChapter": -5, "unlockedChapter": 2147483647, "clearedStage": -2147483648})"),
        error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->clearedChapter, 0);
    EXPECT_EQ(read->unlockedChapter, SaveData::kMostChapters);
    EXPECT_EQ(read->clearedStage, -1);
    // Chapter 0 and stage -1 give 0 * 1000 - 1, the lowest count these limits allow.
    EXPECT_EQ(read->StageProcessCount(), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST(SaveData, StoredRecordsAreCheckedAndMissingFlagsAdded) {
    using nlohmann::ordered_json;
    std::string error;
    const auto partial = SaveData::FromJson(
        ordered_json::parse(R"({"clearedChapter": 1, "boolVars": {"watchIntro": true, "extra": false}})"), error);
    ASSERT_TRUE(partial.has_value());
    // The twelve known flags plus "extra", which is kept though it is not one of them.
    // "watchIntro" is already among the twelve and keeps its stored value.
    EXPECT_EQ(partial->boolVars.size(), 13u);
    EXPECT_TRUE(partial->boolVars.at("watchIntro"));
    EXPECT_FALSE(partial->boolVars.at("watchTutorial"));

    // Wrong types are refused, not converted. So is 99999999999, which does not fit in 32 bits,
    // whereas the numbers in the test above fit and are only brought into range.
    const char* bad[] = {R"([1, 2])", R"({"clearedStage": "3"})", R"({"clearedStage": 1.5})",
                         R"({"clearedChapter": 99999999999})", R"({"boolVars": [true]})",
                         R"({"boolVars": {"watchIntro": 1}})"};
    for (const char* text : bad) {
        // Cleared on each pass, so a message left by one case cannot stand in for a missing one in
        // the next.
        error.clear();
        EXPECT_FALSE(SaveData::FromJson(ordered_json::parse(text), error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

class SaveDataLoad : public ::testing::Test {
protected:
    // The main store opened on a file holding `text` under "SaveData", as a damaged file would.
    void StoreRaw(const std::string& text) {
        // This temporary store makes save.db with its entries table and is destroyed at the end of
        // the statement, before the file is opened directly.
        engine::SaveStore(temp_.Path()).Set("other", 1);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((temp_.Path() / "save.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO entries(key, value) VALUES('SaveData', ?1)", -1, &put, nullptr);
        // Binding the text instead of pasting it into the statement lets quotes and control
        // characters through unchanged. SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(put, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        sqlite3_finalize(put);
        sqlite3_close(db);
        engine::SaveStore::OpenMain(temp_.Path());
    }
    // Every key of the store on disk but "other", with its text, once the saves handed over are in.
    std::map<std::string, std::string> OnDisk() const {
        // Without the flush, the second connection could read the file before a pending save has
        // reached it.
        engine::SaveStore::Main().Flush();
        std::map<std::string, std::string> found;
        sqlite3* db = nullptr;
        sqlite3_open((temp_.Path() / "save.db").c_str(), &db);
        sqlite3_stmt* all = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM entries WHERE key <> 'other'", -1, &all, nullptr);
        while (sqlite3_step(all) == SQLITE_ROW) {
            // SQLite's text pointers last only until the next step, so both are copied into
            // strings here.
            found[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        }
        sqlite3_finalize(all);
        sqlite3_close(db);
        return found;
    }

    testsupport::TempFolder temp_;
};

TEST_F(SaveDataLoad, NoRecordGivesAFreshOneSaidOnceAndWritesNothing) {
    engine::SaveStore::OpenMain(temp_.Path());
    engine::LogCapture log;
    const SaveData loaded = SaveData::Load();
    EXPECT_EQ(loaded.ToJson(), SaveData::Fresh().ToJson());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "SaveData Key Doesn't Exist And Create");
    EXPECT_TRUE(OnDisk().empty());
}

TEST_F(SaveDataLoad, ADamagedRecordIsKeptAsideSoTheNextSaveLosesNothing) {
    // One text that does not parse, then three that parse but are not a valid record: a wrong
    // field type, a flag that is a number, and an array at the top.
    const std::string cases[] = {"{\"clearedStage\": 3, \x01 not JSON", R"({"clearedStage": "three"})",
                                 R"({"boolVars": {"watchIntro": 1}})", "[1, 2, 3]"};
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        // Lets go of the main store before its file is deleted, so each case starts with a new
        // database.
        engine::ResetRegistry::ResetAll();
        std::filesystem::remove(temp_.Path() / "save.db");
        StoreRaw(damaged);
        engine::LogCapture log;
        SaveData loaded = SaveData::Load();
        EXPECT_EQ(loaded.ToJson(), SaveData::Fresh().ToJson());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept in the save store as 'SaveData.damaged-")) << "said";
        EXPECT_FALSE(log.Contains("Doesn't Exist")) << "one line for one fresh record";

        loaded.clearedChapter = 1;
        loaded.Save();
        const auto disk = OnDisk();
        ASSERT_EQ(disk.size(), 2u);
        // The map sorts its keys, and "SaveData" comes before any longer key that begins with it,
        // so the new record is first and the damaged copy last.
        EXPECT_EQ(disk.begin()->first, "SaveData");
        EXPECT_EQ(nlohmann::json::parse(disk.begin()->second)["clearedChapter"], 1);
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(disk.rbegin()->first.rfind("SaveData.damaged-", 0), 0u);
        EXPECT_EQ(disk.rbegin()->second, damaged) << "kept byte for byte";
    }
}

}  // namespace

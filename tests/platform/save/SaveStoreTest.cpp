#include "platform/save/SaveStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;
using nlohmann::json;

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    testsupport::TempFolder temp_;
    const std::filesystem::path& Folder() const { return temp_.Path(); }
};

TEST_F(SaveStoreTest, ValuesRoundTripAndSurviveReopening) {
    // The quote-laden key would break (or drop the table) if keys were spliced into SQL.
    const std::vector<std::pair<std::string, json>> values{
        {"progress", {{"chapter", 2}, {"level", 7}, {"keys", {1, 3}}}},
        {"player.name", "Wisp"},
        {"volume", 0.75},
        {"x'); DROP TABLE entries; --", "still a plain key"},
        {"", json::array()},
    };
    {
        SaveStore store(Folder());
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : values) EXPECT_TRUE(store.Set(key, value)) << key;
        for (const auto& [key, value] : values) EXPECT_EQ(store.Get(key), value) << key;
    }
    SaveStore reopened(Folder());
    EXPECT_TRUE(reopened.IsPersistent());
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.Has(key)) << key;
        EXPECT_EQ(reopened.Get(key), value) << key;
    }
    EXPECT_FALSE(reopened.Has("missing"));
    EXPECT_EQ(reopened.Get("missing"), std::nullopt);
}

TEST_F(SaveStoreTest, OverwriteAndDeleteAreKeptOnDisk) {
    {
        SaveStore store(Folder());
        store.Set("best", 10);
        store.Set("best", {{"time", 9.5}});
        store.Set("gone", "soon");
        EXPECT_EQ(store.Get("best"), (json{{"time", 9.5}}));
        EXPECT_TRUE(store.Delete("gone"));
        EXPECT_FALSE(store.Has("gone"));
        EXPECT_FALSE(store.Delete("gone")) << "nothing left to delete";
        EXPECT_FALSE(store.Delete("never there"));
    }
    SaveStore reopened(Folder());
    EXPECT_EQ(reopened.Get("best"), (json{{"time", 9.5}}));
    EXPECT_FALSE(reopened.Has("gone"));
}

TEST_F(SaveStoreTest, StoredTextThatIsNotJsonIsReportedByKey) {
    { SaveStore(Folder()).Set("fine", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder() / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries(key, value) VALUES('broken', '{\"chapter\": ')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SaveStore store(Folder());
    LogCapture log;
    EXPECT_EQ(store.Get("broken"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'"));
    EXPECT_EQ(store.Get("fine"), json(1));
}

// Readable or not, the value moves whole to a key no save writes, and never over an earlier one.
TEST_F(SaveStoreTest, KeepAsideMovesTheValueToADatedKeyOfItsOwn) {
    { SaveStore(Folder()).Set("fine", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder() / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries(key, value) VALUES('record', '{\"chapter\": ')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> aside;
    {
        SaveStore store(Folder());
        for (int i = 0; i < 2; ++i) {
            if (i == 1) store.Set("record", 7);
            const auto key = store.KeepAside("record");
            ASSERT_TRUE(key.has_value());
            EXPECT_FALSE(store.Has("record"));
            aside.push_back(*key);
        }
        EXPECT_EQ(store.KeepAside("record"), std::nullopt) << "nothing left to keep";
        EXPECT_EQ(store.Get(aside[1]), json(7));
    }
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(record\.damaged-\d{8}T\d{6}Z)"))) << aside[0];
    EXPECT_NE(aside[0], aside[1]);
    ASSERT_EQ(sqlite3_open((Folder() / "save.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &read, nullptr);
    sqlite3_bind_text(read, 1, aside[0].c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "{\"chapter\": ") << "kept as it was, on disk";
    sqlite3_finalize(read);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, ValueThatCannotBeEncodedIsRefusedNotThrown) {
    SaveStore store(Folder());
    LogCapture log;
    EXPECT_FALSE(store.Set("name", std::string("\xff\xfe")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'name'"));
    EXPECT_FALSE(store.Has("name"));
}

TEST_F(SaveStoreTest, MainStoreIsInMemoryUntilOpenedAndResetBetweenTests) {
    EXPECT_FALSE(SaveStore::Main().IsPersistent());
    SaveStore::Main().Set("scratch", 1);

    SaveStore& main = SaveStore::OpenMain(Folder());
    EXPECT_TRUE(main.IsPersistent());
    EXPECT_EQ(&main, &SaveStore::Main());
    EXPECT_FALSE(main.Has("scratch"));
    main.Set("chapter", 3);

    engine::ResetRegistry::ResetAll();
    EXPECT_FALSE(SaveStore::Main().IsPersistent());
    EXPECT_FALSE(SaveStore::Main().Has("chapter"));
    EXPECT_EQ(SaveStore(Folder()).Get("chapter"), json(3));
}

}  // namespace

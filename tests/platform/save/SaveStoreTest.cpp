/*
 * Checks the store's contract on a healthy folder: values come back as set, deletes and moves
 * last, and writes reach the file in order. The SaveStoreTest cases run once for each way of
 * writing, and they close one store and open another to show that a value came from the file and
 * not from memory. Where the store's own view is not enough, sqlite3 opens save.db directly, to
 * plant bad text or to see what is committed. The last tests cover the shared main store and the
 * timing of background and synchronous commits.
 */
#include "platform/save/SaveStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/HeldCommit.h"
#include "platform/save/Writings.h"
#include "support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;
using nlohmann::json;

namespace {

class SaveStoreTest : public ::testing::TestWithParam<engine::save::Writing> {
protected:
    [[nodiscard]] SaveStore Open() const { return SaveStore(Folder(), GetParam()); }
    const std::filesystem::path& Folder() const { return temp_.Path(); }
    // One folder for the whole test, so stores opened one after another meet the same file.
    testsupport::TempFolder temp_;
};

TEST_P(SaveStoreTest, ValuesRoundTripAndSurviveReopening) {
    // The quote-laden key would break (or drop the table) if keys were spliced into SQL.
    const std::vector<std::pair<std::string, json>> values{
        {"progress", {{"chapter", 2}, {"level", 7}, {"keys", {1, 3}}}},
        {"player.name", "Wisp"},
        {"volume", 0.75},
        {"x'); DROP TABLE entries; --", "still a plain key"},
        {"", json::array()},
    };
    {
        SaveStore store = Open();
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : values) EXPECT_TRUE(store.Set(key, value)) << key;
        // Reads begin only after all the writes, so a write that disturbed an earlier key would
        // show.
        for (const auto& [key, value] : values) EXPECT_EQ(store.Get(key), value) << key;
    }
    // The first store went out of scope above and gave up the folder, so this one can be
    // persistent and has to read from the file.
    SaveStore reopened = Open();
    EXPECT_TRUE(reopened.IsPersistent());
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.Has(key)) << key;
        EXPECT_EQ(reopened.Get(key), value) << key;
    }
    EXPECT_FALSE(reopened.Has("missing"));
    EXPECT_EQ(reopened.Get("missing"), std::nullopt);
}

// The folder's lock is per open store: the second on a held folder starts from what the file
// holds and never writes it; once the first has closed, stores write again.
TEST_P(SaveStoreTest, AStoreOnAFolderAnotherHoldsReadsItAndWritesNothing) {
    // Held in an optional so that reset() can close it halfway through the test.
    std::optional<SaveStore> first(Open());
    first->Set("progress", 3);
    // The second store starts from the file, so 3 has to be committed before it opens.
    first->Flush();
    {
        LogCapture log;
        SaveStore second = Open();
        EXPECT_FALSE(second.IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "another copy of Wisprun is playing on the save folder"));
        EXPECT_EQ(second.Get("progress"), json(3));
        EXPECT_TRUE(second.Set("progress", 1));  // kept for its session only
        EXPECT_EQ(second.Get("progress"), json(1));
    }
    first->Set("progress", 4);
    // There is no Flush after setting 4: closing the store must itself commit what was handed
    // over, and free the folder for the next one.
    first.reset();
    SaveStore after = Open();
    EXPECT_TRUE(after.IsPersistent());
    EXPECT_EQ(after.Get("progress"), json(4));
}

TEST_P(SaveStoreTest, OverwriteAndDeleteAreKeptOnDisk) {
    {
        SaveStore store = Open();
        store.Set("best", 10);
        // An overwrite may change the kind of value, here from a number to an object.
        store.Set("best", {{"time", 9.5}});
        store.Set("gone", "soon");
        EXPECT_EQ(store.Get("best"), (json{{"time", 9.5}}));
        EXPECT_TRUE(store.Delete("gone"));
        EXPECT_FALSE(store.Has("gone"));
        EXPECT_FALSE(store.Delete("gone")) << "nothing left to delete";
        EXPECT_FALSE(store.Delete("never there"));
    }
    SaveStore reopened = Open();
    EXPECT_EQ(reopened.Get("best"), (json{{"time", 9.5}}));
    EXPECT_FALSE(reopened.Has("gone"));
}

TEST_P(SaveStoreTest, StoredTextThatIsNotJsonIsReportedByKey) {
    { Open().Set("fine", 1); }
    // The store above has created the table and closed. The row goes in through SQL because Set
    // takes a JSON value and could not write text that breaks off.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder() / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries(key, value) VALUES('broken', '{\"chapter\": ')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SaveStore store = Open();
    // The capture starts after the store has opened, so the error found below comes from Get.
    LogCapture log;
    EXPECT_EQ(store.Get("broken"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'"));
    EXPECT_EQ(store.Get("fine"), json(1));
}

// Readable or not, the value moves whole to a key no save writes, and never over an earlier one.
TEST_P(SaveStoreTest, KeepAsideMovesTheValueToADatedKeyOfItsOwn) {
    { Open().Set("fine", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Folder() / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries(key, value) VALUES('record', '{\"chapter\": ')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> aside;
    {
        SaveStore store = Open();
        // Round 0 moves the broken text and round 1 the value 7. Both can happen within one
        // second, so the second key may need more than the time to differ, and only the first is
        // held to the exact pattern.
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
    // Get gives nothing for text that is not JSON, so the broken value is read with plain SQL once
    // the store has closed.
    ASSERT_EQ(sqlite3_open((Folder() / "save.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &read, nullptr);
    sqlite3_bind_text(read, 1, aside[0].c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    // The column's text belongs to the statement, so it is compared before the statement is
    // finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "{\"chapter\": ") << "kept as it was, on disk";
    sqlite3_finalize(read);
    sqlite3_close(db);
}

TEST_P(SaveStoreTest, ValueThatCannotBeEncodedIsRefusedNotThrown) {
    SaveStore store = Open();
    LogCapture log;
    // These bytes are not valid UTF-8, and nlohmann::json throws when it dumps such a string. The
    // store has to turn that into a false return and an error naming the key.
    EXPECT_FALSE(store.Set("name", std::string("\xff\xfe")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'name'"));
    EXPECT_FALSE(store.Has("name"));
}

// Each write is its own transaction, committed in the order handed over: the file ends as the
// store's values do, whatever the mix.
TEST_P(SaveStoreTest, WritesReachTheFileInTheOrderHandedOver) {
    std::optional<std::string> aside;
    {
        SaveStore store = Open();
        for (int i = 0; i < 50; ++i) {
            store.Set("count", i);
            // Deletes fall at 0, 10, 20, 30 and 40, each followed at once by a Set of the same
            // key, so a swapped pair would lose the value. The last round, 49, is odd and leaves
            // flip false.
            if (i % 10 == 0) store.Delete("flip");
            store.Set("flip", i % 2 == 0);
        }
        store.Set("record", 1);
        // The key is used again right after the move: 1 has to end under the new key and 2 under
        // record, which holds only if the three writes keep their order.
        aside = store.KeepAside("record");
        store.Set("record", 2);
    }
    SaveStore reopened = Open();
    EXPECT_EQ(reopened.Get("count"), json(49));
    EXPECT_EQ(reopened.Get("flip"), json(false));
    EXPECT_EQ(reopened.Get("record"), json(2));
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(reopened.Get(*aside), json(1));
}

INSTANTIATE_TEST_SUITE_P(, SaveStoreTest, savetest::kWritings, savetest::WritingName);

TEST(SaveStoreMain, IsInMemoryUntilOpenedAndResetBetweenTests) {
    testsupport::TempFolder temp;
    const auto& folder = temp.Path();
    EXPECT_FALSE(SaveStore::Main().IsPersistent());
    SaveStore::Main().Set("scratch", 1);

    SaveStore& main = SaveStore::OpenMain(folder);
    EXPECT_TRUE(main.IsPersistent());
    // Opening keeps the same object behind Main() but drops what it held in memory, so scratch is
    // gone.
    EXPECT_EQ(&main, &SaveStore::Main());
    EXPECT_FALSE(main.Has("scratch"));
    main.Set("chapter", 3);

    engine::ResetRegistry::ResetAll();
    EXPECT_FALSE(SaveStore::Main().IsPersistent());
    EXPECT_FALSE(SaveStore::Main().Has("chapter"));
    // chapter was set without a Flush, so the reset has to bring it to the file before Main() goes
    // back to memory.
    EXPECT_EQ(SaveStore(folder).Get("chapter"), json(3));
}

// The value of `key` in the file itself, as another program would read it.
std::optional<std::string> InFile(const std::filesystem::path& folder, const std::string& key) {
    // This is a connection of its own, so it sees committed data only, even while a store has the
    // file open.
    sqlite3* db = nullptr;
    sqlite3_open((folder / "save.db").c_str(), &db);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &read, nullptr);
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> value;
    if (sqlite3_step(read) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    sqlite3_finalize(read);
    sqlite3_close(db);
    return value;
}

TEST(SaveStoreWriter, TheGameGoesOnWhileASaveIsBeingCommitted) {
    testsupport::TempFolder temp;
    savetest::HeldCommit held;
    SaveStore store(temp.Path(), engine::save::Writing::Background);
    store.Set("best", 1);
    store.Set("other", true);
    store.Flush();

    // Held only after the first values are committed, and before 2 is set, so that the commit of 2
    // is the one that stops.
    held.Hold();
    store.Set("best", 2);
    held.WaitForCommit();  // the writer is inside the commit of 2
    // This thread is also the one that calls Release, so a Set or Delete that waited for the held
    // commit would hang the test here.
    store.Set("best", 3);
    store.Delete("other");
    EXPECT_EQ(store.Get("best"), json(3)) << "reads see the writes handed over";
    EXPECT_FALSE(store.Has("other"));
    EXPECT_EQ(InFile(temp.Path(), "best"), "1") << "nothing is committed yet";

    held.Release();
    // Flush has to follow Release, since it waits for the commits that are being held.
    store.Flush();
    EXPECT_EQ(InFile(temp.Path(), "best"), "3");
    EXPECT_EQ(InFile(temp.Path(), "other"), std::nullopt);
}

TEST(SaveStoreWriter, ASynchronousStoreHasEachWriteInTheFileWhenItReturns) {
    testsupport::TempFolder temp;
    SaveStore store(temp.Path(), engine::save::Writing::Synchronous);
    store.Set("best", 2);
    // No Flush anywhere in this test: each write must be visible to another connection as soon as
    // the call returns.
    EXPECT_EQ(InFile(temp.Path(), "best"), "2");
    store.Delete("best");
    EXPECT_EQ(InFile(temp.Path(), "best"), std::nullopt);
}

}  // namespace

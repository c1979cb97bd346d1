#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/save/RecordTable.h"
#include "platform/save/Writing.h"

namespace engine {

namespace save {
class FolderLock;
class Writer;
}

// Progress and settings as JSON values by key (objects keep the order their members were
// written in), kept in <folder>/save.db. Every write is its own synced transaction, committed
// in order on a writer thread that owns the file (on the calling thread with
// save::Writing::Synchronous): a write returns at once and the game goes on. The latest value of
// every key is kept in memory, so reads never wait and always see the writes handed over
// before them. A file that cannot be read is renamed aside and a fresh one started; a folder
// that takes no writes leaves the store in memory for the session (IsPersistent() is false), and
// so does a folder another process holds (another copy of the game): the store then starts
// from what the file holds and never writes it, so no stale record replaces newer progress.
// Problems are logged on the game thread, never thrown: the writer's own are logged at the next
// call to the store, at the latest when it closes. Used from the game thread only.
class SaveStore {
public:
    // A store that lives in memory only.
    SaveStore();
    explicit SaveStore(const std::filesystem::path& folder, save::Writing writing = save::kDefaultWriting);
    // Waits for the writes handed over: a quit loses no save.
    ~SaveStore();
    SaveStore(SaveStore&&) noexcept;
    SaveStore& operator=(SaveStore&&) noexcept;

    [[nodiscard]] bool Has(std::string_view key) const;
    // Nothing when the key is absent or its stored text is not JSON (logged).
    [[nodiscard]] std::optional<nlohmann::ordered_json> Get(std::string_view key) const;
    // True once the store holds the value (in memory when not persistent).
    bool Set(std::string_view key, const nlohmann::ordered_json& value);
    // Every value in one transaction: the file holds all of them or, after a failure, none.
    // False, writing nothing, when a value cannot be written (logged).
    bool SetAll(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& values);
    // True when a value was there and is gone.
    bool Delete(std::string_view key);
    // Moves the value of `key`, readable or not, to a key of its own that no save writes:
    // "<key>.damaged-<UTC time>" (with "-N" when taken). Its new key, or nothing when there was
    // no value.
    std::optional<std::string> KeepAside(std::string_view key);

    // The rows of the records table that could be read (the others were skipped, logged).
    [[nodiscard]] const save::RecordRows& Records() const { return records_; }
    // Writes the row whole, as one transaction; kept in memory when not persistent.
    void SetRecord(const save::RecordRow& row);

    // Returns once every write handed over so far is in the file, or has failed.
    void Flush();
    // Whether the writes reach the file; waits for those handed over, to know.
    [[nodiscard]] bool IsPersistent() const;
    // The database file; empty for a store that was never given a folder.
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    // The game's store. Until OpenMain is called it is an empty in-memory one.
    static SaveStore& Main();
    static SaveStore& OpenMain(const std::filesystem::path& folder);

private:
    void Close();
    void ReportWriterErrors() const;

    std::map<std::string, std::string, std::less<>> values_;  // key → stored JSON text
    save::RecordRows records_;
    std::unique_ptr<save::Writer> writer_;  // none when nothing reaches a file
    std::filesystem::path file_;
    std::unique_ptr<save::FolderLock> lock_;  // held while this store may write the folder
};

}  // namespace engine

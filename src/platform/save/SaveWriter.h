#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/save/RecordRow.h"
#include "platform/save/Sqlite.h"
#include "platform/save/Writing.h"

namespace engine::save {

// One write, committed as its own transaction.
struct Change {
    enum class Kind { Put, Remove, Rename, PutRecord, PutAll };
    Kind kind;
    std::string key;
    std::string value;  // the JSON text of a Put, the new key of a Rename
    RecordRow record;   // the row of a PutRecord
    std::vector<std::pair<std::string, std::string>> entries;  // the keys and JSON texts of a PutAll
};

// Owns the save file's connection and commits the changes handed to it, in order. The first
// failed commit stops all writing to the file (the caller keeps the values in memory); what
// went wrong waits in TakeErrors for the game thread to log.
class Writer {
public:
    Writer(std::unique_ptr<sqlite::Connection> db, std::filesystem::path file, Writing writing);
    // Commits everything still queued first.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Hand(Change change);
    // Returns once every change handed over so far is committed or dropped.
    void Flush();
    [[nodiscard]] bool IsPersistent() const { return persistent_; }
    std::vector<std::string> TakeErrors();

private:
    void Run();
    void Commit(const Change& change);
    // Every entry of a PutAll or none of them; what went wrong, or nothing.
    std::string CommitAll(const Change& change);
    // Stops all writing to the file, keeping `error` for TakeErrors.
    void Fail(std::string error);

    std::unique_ptr<sqlite::Connection> db_;  // null once a commit failed
    sqlite::Statement put_, remove_, rename_, putRecord_;
    std::filesystem::path file_;
    std::atomic<bool> persistent_{true};

    std::mutex mutex_;  // guards what follows; never held during a commit
    std::condition_variable wake_, idle_;
    std::deque<Change> queue_;
    bool committing_ = false;
    bool stopping_ = false;
    std::vector<std::string> errors_;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace engine::save

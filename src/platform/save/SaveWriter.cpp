/*
 * Commits changes to the database one at a time, in the order they were handed over. In background
 * mode Hand queues a change under the mutex and the thread in Run takes it out, unlocks and
 * commits it; otherwise Hand commits on the calling thread. The first failure drops the statements
 * and the connection, and later changes are then discarded. Error texts wait under the mutex until
 * TakeErrors collects them.
 */
#include "platform/save/SaveWriter.h"

#include <sqlite3.h>

#include <utility>

#include "platform/save/RecordTable.h"

namespace engine::save {

// The statements are prepared from db_, so it must stay declared before them. A statement that
// fails to prepare shows up at its first Step, not here.
Writer::Writer(std::unique_ptr<sqlite::Connection> db, std::filesystem::path file, Writing writing)
    : db_(std::move(db)),
      put_(db_->Prepare("INSERT INTO entries(key, value) VALUES(?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value")),
      remove_(db_->Prepare("DELETE FROM entries WHERE key = ?1")),
      rename_(db_->Prepare("UPDATE entries SET key = ?2 WHERE key = ?1")),
      putRecord_(PrepareRecordPut(*db_)),
      file_(std::move(file)) {
    if (writing == Writing::Background) thread_ = std::thread([this] { Run(); });
}

Writer::~Writer() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that Run cannot miss it between testing its condition and going
        // to sleep. The lock must be gone before join, as Run needs it to finish.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Writer::Hand(Change change) {
    if (!thread_.joinable()) {
        Commit(change);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(change));
    }
    wake_.notify_one();
}

void Writer::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last change has already left it while being committed. In
    // synchronous mode nothing is ever queued, so this returns at once.
    idle_.wait(lock, [this] { return queue_.empty() && !committing_; });
}

std::vector<std::string> Writer::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void Writer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // A stop with three changes queued still commits all three, as the queue is tested before
        // returning.
        if (queue_.empty()) return;  // stopping, and nothing is left to write
        const Change change = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking, so Flush never sees an empty queue with the commit unannounced.
        committing_ = true;
        lock.unlock();
        Commit(change);
        lock.lock();
        committing_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void Writer::Commit(const Change& change) {
    // After a failure changes are still taken and dropped here, which lets the queue drain and
    // Flush return.
    if (!db_) return;
    if (change.kind == Change::Kind::PutAll) {
        if (std::string error = CommitAll(change); !error.empty()) Fail(std::move(error));
        return;
    }
    sqlite::Statement& write = change.kind == Change::Kind::Put         ? put_
                               : change.kind == Change::Kind::Remove    ? remove_
                               : change.kind == Change::Kind::PutRecord ? putRecord_
                                                                        : rename_;
    if (change.kind == Change::Kind::PutRecord) {
        BindRecordRow(write, change.record);
    } else {
        write.Bind(1, change.key);
        // The DELETE has one parameter only; for a Rename the second is the new key.
        if (change.kind != Change::Kind::Remove) write.Bind(2, change.value);
    }
    // Outside an explicit transaction each statement commits on its own, synced (FULL).
    const int rc = write.Step();
    write.Reset();
    if (rc != SQLITE_DONE) Fail(db_->LastError());
}

std::string Writer::CommitAll(const Change& change) {
    // IMMEDIATE takes the write lock up front, so a locked database fails here, before any entry
    // is written.
    if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) return db_->LastError();
    for (const auto& [key, value] : change.entries) {
        put_.Bind(1, key);
        put_.Bind(2, value);
        const int rc = put_.Step();
        put_.Reset();
        if (rc != SQLITE_DONE) {
            std::string error = db_->LastError();  // read before the rollback replaces it
            db_->Exec("ROLLBACK");
            return error;
        }
    }
    if (db_->Exec("COMMIT") == SQLITE_OK) return {};
    std::string error = db_->LastError();
    // A failed COMMIT can leave the transaction open, so it is rolled back explicitly.
    db_->Exec("ROLLBACK");
    return error;
}

void Writer::Fail(std::string error) {
    // Statements go first, since the handle closes fully only once none are left. Call this
    // without holding mutex_, which is locked below.
    put_ = {};
    remove_ = {};
    rename_ = {};
    putRecord_ = {};
    db_.reset();
    persistent_ = false;
    std::lock_guard lock(mutex_);
    errors_.push_back(file_.string() + ": " + error);
}

}  // namespace engine::save

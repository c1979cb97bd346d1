/*
 * Keeps each value as JSON text in an in-memory map that answers the reads, and hands each change
 * to a writer that commits it to the database file. Opening fills the map and the record rows
 * through the connection first, then gives that connection to the writer. Without a writer,
 * changes stay in memory. Calls that look up or change values also drain the writer's errors into
 * the log, on the caller's thread. One shared store sits in a slot that a registered reset
 * empties.
 */
#include "platform/save/SaveStore.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/FolderLock.h"
#include "platform/save/SaveFile.h"
#include "platform/save/SaveWriter.h"
#include "platform/save/Sqlite.h"

namespace engine {
namespace {

void ReportNotSaving(const std::string& reason) {
    Log::Error("Progress will not be saved: " + reason);
}

std::map<std::string, std::string, std::less<>> ReadAll(const sqlite::Connection& db) {
    std::map<std::string, std::string, std::less<>> values;
    auto all = db.Prepare("SELECT key, value FROM entries");
    int rc = SQLITE_ROW;
    while ((rc = all.Step()) == SQLITE_ROW) values.emplace(all.ColumnText(0), all.ColumnText(1));
    // The rows gathered before an error are still returned, so a read that breaks off gives a
    // partial map, not an empty one.
    if (rc != SQLITE_DONE) Log::Error("Save store cannot read its entries: " + db.LastError());
    return values;
}

}  // namespace

SaveStore::SaveStore() = default;

SaveStore::SaveStore(const std::filesystem::path& folder, save::Writing writing) {
    // An empty folder leaves file_ empty and lock_ null, so the test for a taken lock fails and
    // OpenSaveFile gets the empty path.
    if (!folder.empty()) file_ = folder / save::kFileName;
    save::OpenedSave opened;
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        lock_ = std::make_unique<save::FolderLock>(folder);  // none made where no file can be
    }
    if (lock_ && lock_->Result() == save::FolderLock::State::Taken) {
        opened = save::ReadSaveFile(folder, "another copy of Wisprun is playing on the save folder " +
                                                folder.string() + "; this one keeps no progress");
    } else {
        opened = save::OpenSaveFile(folder);
    }
    // Both reads must come before the connection moves into the writer, whose thread uses it from
    // then on.
    values_ = ReadAll(*opened.connection);
    records_ = save::ReadRecordRows(*opened.connection);
    if (!opened.persistent) {
        ReportNotSaving(opened.reason);
        // writer_ stays null here, which is what each write tests before handing anything over.
        // The connection has served its purpose and closes with `opened`.
        return;
    }
    writer_ = std::make_unique<save::Writer>(std::move(opened.connection), file_, writing);
}

// Close has to run before the members go: they are destroyed in reverse order, so lock_ would
// otherwise be gone while writer_ still had changes to commit.
SaveStore::~SaveStore() { Close(); }

SaveStore::SaveStore(SaveStore&&) noexcept = default;

SaveStore& SaveStore::operator=(SaveStore&& other) noexcept {
    if (this != &other) {
        // Commits and logs what this store still has queued before its own writer and lock are
        // replaced.
        Close();
        values_ = std::move(other.values_);
        records_ = std::move(other.records_);
        writer_ = std::move(other.writer_);
        file_ = std::move(other.file_);
        lock_ = std::move(other.lock_);
    }
    return *this;
}

void SaveStore::Close() {
    if (!writer_) return;
    // Flush comes before the report, since errors of queued commits exist only once those commits
    // have run.
    writer_->Flush();
    ReportWriterErrors();
    writer_.reset();
}

void SaveStore::ReportWriterErrors() const {
    if (!writer_) return;
    // TakeErrors empties the writer's list, so a failure is logged once however many calls follow.
    for (const std::string& error : writer_->TakeErrors()) ReportNotSaving(error);
}

bool SaveStore::Has(std::string_view key) const {
    ReportWriterErrors();
    return values_.contains(key);
}

std::optional<nlohmann::ordered_json> SaveStore::Get(std::string_view key) const {
    ReportWriterErrors();
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(found->second, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a failed parse yields a discarded value. The bad text stays in values_,
    // so KeepAside can still move it.
    if (value.is_discarded()) {
        Log::Error("Save value for '" + std::string(key) + "' is not valid JSON; ignoring it");
        return std::nullopt;
    }
    return value;
}

bool SaveStore::Set(std::string_view key, const nlohmann::ordered_json& value) {
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::ordered_json::exception& e) {  // strings that are not UTF-8
        Log::Error("Save value for '" + std::string(key) + "' cannot be written: " + e.what());
        return false;
    }
    // The writer gets a copy of the text because the map takes the original by move on the next
    // line.
    if (writer_) writer_->Hand({save::Change::Kind::Put, std::string(key), text, {}, {}});
    values_.insert_or_assign(std::string(key), std::move(text));
    ReportWriterErrors();  // a synchronous commit is done by now
    return true;
}

bool SaveStore::SetAll(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& values) {
    save::Change change{save::Change::Kind::PutAll, {}, {}, {}, {}};
    // All values are turned into text before anything is stored, so one bad value leaves map and
    // file untouched. If a key occurs twice, the later value wins in both.
    for (const auto& [key, value] : values) {
        try {
            change.entries.emplace_back(key, value.dump());
        } catch (const nlohmann::ordered_json::exception& e) {  // strings that are not UTF-8
            Log::Error("Save value for '" + key + "' cannot be written: " + e.what());
            return false;
        }
    }
    // Must precede the Hand call, which moves the entries away.
    for (const auto& [key, text] : change.entries) values_.insert_or_assign(key, text);
    if (writer_) writer_->Hand(std::move(change));
    ReportWriterErrors();
    return true;
}

bool SaveStore::Delete(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    if (writer_) writer_->Hand({save::Change::Kind::Remove, std::string(key), {}, {}, {}});
    ReportWriterErrors();
    return true;
}

std::optional<std::string> SaveStore::KeepAside(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    const std::string base = std::string(key) + ".damaged-" + save::UtcStamp();
    std::string aside = base;
    // Two calls for "audio" within one second give "audio.damaged-20250131T235959Z" and then the
    // same name with "-1". The free name also keeps the insert below from being refused.
    for (int n = 1; values_.contains(aside); ++n) aside = base + "-" + std::to_string(n);
    // Extracting the node lets its key change without copying the text.
    auto node = values_.extract(found);
    node.key() = aside;
    values_.insert(std::move(node));
    if (writer_) writer_->Hand({save::Change::Kind::Rename, std::string(key), aside, {}, {}});
    ReportWriterErrors();
    return aside;
}

void SaveStore::SetRecord(const save::RecordRow& row) {
    if (writer_) writer_->Hand({save::Change::Kind::PutRecord, row.key, {}, row, {}});
    records_.insert_or_assign(row.key, row);
    ReportWriterErrors();
}

void SaveStore::Flush() {
    if (!writer_) return;
    writer_->Flush();
    ReportWriterErrors();
}

bool SaveStore::IsPersistent() const {
    if (!writer_) return false;
    // A queued write may still fail and turn the answer to false, so the queue is drained first.
    writer_->Flush();
    ReportWriterErrors();
    return writer_->IsPersistent();
}

namespace {

std::optional<SaveStore>& MainSlot() {
    // Built on first use, so the slot is ready whichever file's static objects are initialised
    // first.
    static std::optional<SaveStore> main;
    return main;
}

const bool kRegistered = ResetRegistry::Register("SaveStore", [] { MainSlot().reset(); });

}  // namespace

SaveStore& SaveStore::Main() {
    if (!MainSlot()) MainSlot().emplace();
    return *MainSlot();
}

SaveStore& SaveStore::OpenMain(const std::filesystem::path& folder) {
    // emplace destroys the old store before building the new one, so its pending writes are
    // committed before the folder is opened again.
    MainSlot().emplace(folder);
    return *MainSlot();
}

}  // namespace engine

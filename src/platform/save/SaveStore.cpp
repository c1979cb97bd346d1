#include "platform/save/SaveStore.h"

#include <sqlite3.h>

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/SaveFile.h"
#include "platform/save/Sqlite.h"

namespace engine {

struct SaveStore::Statements {
    explicit Statements(const sqlite::Connection& db)
        : has(db.Prepare("SELECT 1 FROM entries WHERE key = ?1")),
          get(db.Prepare("SELECT value FROM entries WHERE key = ?1")),
          set(db.Prepare("INSERT INTO entries(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value")),
          remove(db.Prepare("DELETE FROM entries WHERE key = ?1")),
          rename(db.Prepare("UPDATE entries SET key = ?2 WHERE key = ?1")) {}
    sqlite::Statement has, get, set, remove, rename;
};

namespace {

void ReportNotSaving(const std::string& reason) {
    Log::Error("Progress will not be saved: " + reason);
}

}  // namespace

SaveStore::SaveStore() { Attach(save::OpenMemoryStore(nullptr)); }

SaveStore::SaveStore(const std::filesystem::path& folder) {
    if (!folder.empty()) file_ = folder / save::kFileName;
    save::OpenedSave opened = save::OpenSaveFile(folder);
    persistent_ = opened.persistent;
    if (!persistent_) ReportNotSaving(opened.reason);
    Attach(std::move(opened.connection));
}

SaveStore::~SaveStore() = default;
SaveStore::SaveStore(SaveStore&&) noexcept = default;
SaveStore& SaveStore::operator=(SaveStore&&) noexcept = default;

void SaveStore::Attach(std::unique_ptr<sqlite::Connection> connection) {
    statements_.reset();  // statements go before the handle they were prepared on
    db_ = std::move(connection);
    statements_ = std::make_unique<Statements>(*db_);
}

void SaveStore::FallBackToMemory(const std::string& reason) {
    ReportNotSaving(file_.string() + ": " + reason);
    persistent_ = false;
    Attach(save::OpenMemoryStore(db_.get()));
}

bool SaveStore::Has(std::string_view key) const {
    auto& query = statements_->has;
    const int rc = query.Bind(1, key).Step();
    query.Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("Save store cannot look up '" + std::string(key) + "': " + db_->LastError());
    }
    return rc == SQLITE_ROW;
}

std::optional<nlohmann::ordered_json> SaveStore::Get(std::string_view key) const {
    auto& query = statements_->get;
    const int rc = query.Bind(1, key).Step();
    std::optional<std::string> text;
    if (rc == SQLITE_ROW) text = query.ColumnText(0);
    query.Reset();
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error("Save store cannot read '" + std::string(key) + "': " + db_->LastError());
        }
        return std::nullopt;
    }
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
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
    // Outside an explicit transaction each statement commits on its own: one write, one
    // transaction.
    for (int tries = 0; tries < 2; ++tries) {
        auto& write = statements_->set;
        const int rc = write.Bind(1, key).Bind(2, text).Step();
        write.Reset();
        if (rc == SQLITE_DONE) return true;
        if (!persistent_) break;
        FallBackToMemory(db_->LastError());
    }
    Log::Error("Save store cannot write '" + std::string(key) + "': " + db_->LastError());
    return false;
}

bool SaveStore::Delete(std::string_view key) {
    for (int tries = 0; tries < 2; ++tries) {
        auto& write = statements_->remove;
        const int rc = write.Bind(1, key).Step();
        write.Reset();
        if (rc == SQLITE_DONE) return sqlite3_changes(db_->Handle()) > 0;
        if (!persistent_) break;
        FallBackToMemory(db_->LastError());
    }
    Log::Error("Save store cannot delete '" + std::string(key) + "': " + db_->LastError());
    return false;
}

std::optional<std::string> SaveStore::KeepAside(std::string_view key) {
    const std::string base = std::string(key) + ".damaged-" + save::UtcStamp();
    std::string aside = base;
    for (int n = 1; Has(aside); ++n) aside = base + "-" + std::to_string(n);
    for (int tries = 0; tries < 2; ++tries) {
        auto& write = statements_->rename;
        const int rc = write.Bind(1, key).Bind(2, aside).Step();
        write.Reset();
        if (rc == SQLITE_DONE && sqlite3_changes(db_->Handle()) > 0) return aside;
        if (rc == SQLITE_DONE) return std::nullopt;  // nothing under `key`
        if (!persistent_) break;
        FallBackToMemory(db_->LastError());
    }
    Log::Error("Save store cannot keep '" + std::string(key) + "' aside: " + db_->LastError());
    return std::nullopt;
}

namespace {

std::optional<SaveStore>& MainSlot() {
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
    MainSlot().emplace(folder);
    return *MainSlot();
}

}  // namespace engine

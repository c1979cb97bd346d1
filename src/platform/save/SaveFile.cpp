#include "platform/save/SaveFile.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <ctime>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/save/RecordTable.h"

namespace engine::save {
namespace {

namespace fs = std::filesystem;
using sqlite::Connection;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
    "WITHOUT ROWID";

enum class Verdict { Ready, Unreadable, Unwritable };

struct Attempt {
    std::unique_ptr<Connection> connection;
    Verdict verdict = Verdict::Ready;
    std::string reason;
    bool contentsReadable = false;  // passed the checks, so worth carrying into memory
};

// Only damage proves a file is not a usable save; anything else (permissions, locks, a full
// disk) says nothing about the file and must not get it renamed.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Attempt Failed(Attempt attempt, int rc, std::string reason) {
    attempt.verdict = IsDamage(rc) ? Verdict::Unreadable : Verdict::Unwritable;
    attempt.reason = std::move(reason);
    return attempt;
}

Attempt NotASave(Attempt attempt, std::string reason) {
    attempt.verdict = Verdict::Unreadable;
    attempt.reason = std::move(reason);
    return attempt;
}

// Our table as SQLite keeps its statement, with case and spaces dropped.
constexpr const char* kTableStatement =
    "CREATETABLEENTRIES(KEYTEXTPRIMARYKEYNOTNULL,VALUETEXTNOTNULL)WITHOUTROWID";

std::string Squeezed(std::string_view sql) {
    std::string out;
    for (const char c : sql) {
        if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// An empty database is ours to set up; anything else must hold our table exactly as we make it
// and nothing more: a table of the same columns with another key type, STRICT typing, a CHECK
// or a trigger beside it reads well and then refuses every save.
bool HasExpectedShape(const Connection& db, std::string& reason) {
    auto objects = db.Prepare("SELECT type, name, sql FROM sqlite_schema");
    int rc = SQLITE_ROW;
    while ((rc = objects.Step()) == SQLITE_ROW) {
        const bool table = objects.ColumnText(0) == "table";
        const bool entries = table && objects.ColumnText(1) == "entries";
        const bool records = table && objects.ColumnText(1) == "records";
        if (!entries && !records) {
            reason = "it holds " + objects.ColumnText(0) + " \"" + objects.ColumnText(1) + "\", which is not the game's";
            return false;
        }
        if (Squeezed(objects.ColumnText(2)) != (entries ? kTableStatement : kRecordTableStatement)) {
            reason = "its " + objects.ColumnText(1) + " table has an unexpected shape";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = db.LastError();
        return false;
    }
    return true;
}

Attempt TryOpen(const fs::path& file) {
    Attempt attempt;
    int rc = SQLITE_OK;
    std::string error;
    attempt.connection =
        Connection::Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, error);
    if (!attempt.connection) return Failed(std::move(attempt), rc, error);
    Connection& db = *attempt.connection;
    sqlite3_busy_timeout(db.Handle(), 2000);  // a second game instance may hold a brief lock

    auto check = db.Prepare("PRAGMA quick_check");
    rc = check.Step();
    if (rc != SQLITE_ROW) return Failed(std::move(attempt), rc, db.LastError());
    if (const std::string verdict = check.ColumnText(0); verdict != "ok") {
        return NotASave(std::move(attempt), "integrity check failed: " + verdict);
    }
    check = {};
    if (std::string reason; !HasExpectedShape(db, reason)) return NotASave(std::move(attempt), reason);
    attempt.contentsReadable = true;

    // Rollback journal with synchronous=FULL rather than WAL: saves are rare and small, so WAL's
    // concurrency buys nothing, while a single file (no -wal/-shm beside it) is simpler to keep
    // consistent, to set aside and to back up. FULL syncs the journal before every commit, so a
    // crash or power cut leaves either the old or the new value.
    db.Exec("PRAGMA journal_mode=DELETE");
    db.Exec("PRAGMA synchronous=FULL");

    // Setting user_version always writes, so this also proves the folder takes writes now
    // rather than at the first save.
    const std::string setup = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; " + kCreateRecordTable +
                              "; PRAGMA user_version = 1; COMMIT;";
    rc = db.Exec(setup.c_str());
    if (rc != SQLITE_OK) {
        std::string reason = db.LastError();
        db.Exec("ROLLBACK");
        return Failed(std::move(attempt), rc, std::move(reason));
    }
    return attempt;
}

// Renames the file (and any journal beside it, which would otherwise be replayed into the
// fresh file) to a name that is not taken yet: nothing is ever overwritten.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, target.string() + suffix, ec);
        if (ec) {
            error = companion.string() + " cannot be moved: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// An empty store in memory, or a copy of `source` when given.
std::unique_ptr<Connection> OpenMemoryStore(const Connection* source) {
    auto db = Connection::OpenInMemory();
    if (!db) throw std::bad_alloc();
    // A failed copy leaves the store empty, which is still a working session.
    if (source != nullptr) db->CopyFrom(*source);
    db->Exec(kCreateTable);
    db->Exec(kCreateRecordTable);
    return db;
}

OpenedSave InMemory(std::string reason, const Connection* source = nullptr) {
    return {OpenMemoryStore(source), false, std::move(reason)};
}

}  // namespace

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

OpenedSave OpenSaveFile(const fs::path& folder) {
    if (folder.empty()) return InMemory("no data folder is known");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return InMemory("folder " + folder.string() + " cannot be created: " + ec.message());

    const fs::path file = folder / kFileName;
    Attempt first = TryOpen(file);
    if (first.verdict == Verdict::Ready) return {std::move(first.connection), true, {}};
    if (first.verdict == Verdict::Unwritable) {
        return InMemory(file.string() + ": " + first.reason,
                        first.contentsReadable ? first.connection.get() : nullptr);
    }

    first.connection.reset();  // closed before it is renamed
    std::string error;
    const auto aside = SetAside(file, error);
    if (!aside) {
        return InMemory(file.string() + " cannot be read (" + first.reason +
                        ") and cannot be renamed aside: " + error);
    }
    Log::Error("Save file " + file.string() + " cannot be read (" + first.reason + "); kept as " +
               aside->string() + ", starting a fresh save file");
    Attempt fresh = TryOpen(file);
    if (fresh.verdict == Verdict::Ready) return {std::move(fresh.connection), true, {}};
    return InMemory(file.string() + ": " + fresh.reason);
}

OpenedSave ReadSaveFile(const fs::path& folder, std::string reason) {
    int rc = SQLITE_OK;
    std::string error;
    const auto db = Connection::Open((folder / kFileName).string(), SQLITE_OPEN_READONLY, rc, error);
    if (!db) return InMemory(std::move(reason));
    sqlite3_busy_timeout(db->Handle(), 2000);  // the other copy may be committing
    std::string shape;
    return HasExpectedShape(*db, shape) ? InMemory(std::move(reason), db.get()) : InMemory(std::move(reason));
}

}  // namespace engine::save

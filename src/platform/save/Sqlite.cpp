/*
 * Wraps SQLite handles in owning types that finalize a statement or close a database when
 * destroyed. Failures come back as result codes, null or false. A statement is bound, stepped,
 * read while it stands on a row, and reset before it is used again. One that could not be prepared
 * keeps its error code and returns it from Step, so callers can check in a single place.
 */
#include "platform/save/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace engine::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
    // The length is passed along, so the SQL view needs no terminating null.
    prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (prepareResult_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

// sqlite3_finalize ignores null, so empty and moved-from statements need no test.
Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), prepareResult_(other.prepareResult_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        // Taking the pointer out of `other` leaves a single owner, so the statement is finalized
        // once.
        stmt_ = std::exchange(other.stmt_, nullptr);
        prepareResult_ = other.prepareResult_;
    }
    return *this;
}

// Parameter indexes start at 1, while the column indexes of the readers below start at 0.
Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the view may not outlive this call.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

int Statement::Step() {
    if (stmt_ != nullptr) return sqlite3_step(stmt_);
    // A default-built or moved-from statement can be null with prepareResult_ 0, which is
    // SQLITE_OK; SQLITE_MISUSE keeps that from looking like success.
    return prepareResult_ != SQLITE_OK ? prepareResult_ : SQLITE_MISUSE;
}

std::string Statement::ColumnText(int column) const {
    // The text is fetched before its byte count because fetching may convert the value. The result
    // is a copy, as SQLite's pointer lasts only until the next step or reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

int Statement::ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }

std::int64_t Statement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

int Statement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::string Statement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    // SQLite gives null for an empty blob as well as for NULL; ColumnType tells them apart.
    if (bytes == nullptr) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

void Statement::Reset() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    // A reset alone keeps the old bindings; clearing them makes a parameter left unbound next time
    // NULL instead of the previous value.
    sqlite3_clear_bindings(stmt_);
}

std::unique_ptr<Connection> Connection::Open(const std::string& name, int flags, int& rc,
                                             std::string& error) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message and must be closed,
        // so the message is copied first.
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Errors now carry detail in the higher bits: a failed read is 266 (SQLITE_IOERR_READ), not 10
    // (SQLITE_IOERR). Mask with 0xff to compare primary codes.
    sqlite3_extended_result_codes(db, 1);
    // The constructor is private, so make_unique cannot be used.
    return std::unique_ptr<Connection>(new Connection(db));
}

std::unique_ptr<Connection> Connection::OpenInMemory() {
    int rc = 0;
    std::string error;
    return Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc, error);
}

// close_v2: statements still alive elsewhere do not keep the handle from closing.
Connection::~Connection() { sqlite3_close_v2(db_); }

int Connection::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string Connection::LastError() const { return sqlite3_errmsg(db_); }

bool Connection::CopyFrom(const Connection& source) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.db_, "main");
    if (backup == nullptr) return false;
    // -1 copies all pages in a single step, which ends in SQLITE_DONE when complete.
    const int stepped = sqlite3_backup_step(backup, -1);
    // finish stands first so that it runs, and frees the backup, even when the step failed. It can
    // return SQLITE_OK after a step stopped by a lock, hence the second test.
    return sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE;
}

}  // namespace engine::sqlite

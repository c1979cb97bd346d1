#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// A prepared statement; parameters are always bound, never spliced into the SQL text.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    [[nodiscard]] bool IsValid() const { return stmt_ != nullptr; }
    Statement& Bind(int index, std::string_view text);
    Statement& BindInt64(int index, std::int64_t value);
    Statement& BindNull(int index);
    Statement& BindBlob(int index, std::string_view bytes);
    // A SQLite result code: SQLITE_ROW, SQLITE_DONE or an error (also the one that kept the
    // statement from being prepared, which is often the first sign of a damaged file).
    int Step();
    [[nodiscard]] std::string ColumnText(int column) const;
    [[nodiscard]] int ColumnInt(int column) const;
    [[nodiscard]] std::int64_t ColumnInt64(int column) const;
    // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL or SQLITE_FLOAT.
    [[nodiscard]] int ColumnType(int column) const;
    [[nodiscard]] std::string ColumnBlob(int column) const;
    // Ready for the next use with fresh bindings.
    void Reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareResult_ = 0;
};

// One open database handle.
class Connection {
public:
    // `flags` are sqlite3_open_v2 flags. On failure returns null and fills `rc` and `error`.
    static std::unique_ptr<Connection> Open(const std::string& name, int flags, int& rc,
                                            std::string& error);
    // A fresh, empty database in memory; never fails short of running out of memory.
    static std::unique_ptr<Connection> OpenInMemory();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[nodiscard]] sqlite3* Handle() const { return db_; }
    // Runs fixed SQL without parameters; returns the SQLite result code.
    int Exec(const char* sql);
    [[nodiscard]] Statement Prepare(std::string_view sql) const { return {db_, sql}; }
    // The last error message, for the log.
    [[nodiscard]] std::string LastError() const;
    // Copies every table of `source` into this database, replacing what is here.
    bool CopyFrom(const Connection& source);

private:
    explicit Connection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace engine::sqlite

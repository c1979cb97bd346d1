/*
 * Moves record rows between the records table and RecordRow. Reading checks the stored type of
 * each column before any value is taken, so one bad row costs only itself. Writing goes through a
 * prepared statement that BindRecordRow fills. Both directions address columns by position, so the
 * column list, the shape table, the reads and the binds must keep the same order.
 */
#include "platform/save/RecordTable.h"

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace engine::save {
namespace {

constexpr const char* kColumns =
    "key, attempts, deaths, clears, best, best_date, best_assisted, best_assisted_date, run_assists, run_input, "
    "run_ghost";

struct Column {
    const char* name;
    int type;        // what it must hold
    bool nullable;
};

// Entry c describes result column c of the SELECT over kColumns.
constexpr Column kShape[] = {
    {"key", SQLITE_TEXT, false},          {"attempts", SQLITE_INTEGER, false},
    {"deaths", SQLITE_INTEGER, false},    {"clears", SQLITE_INTEGER, false},
    {"best", SQLITE_INTEGER, true},       {"best_date", SQLITE_TEXT, true},
    {"best_assisted", SQLITE_INTEGER, true}, {"best_assisted_date", SQLITE_TEXT, true},
    {"run_assists", SQLITE_TEXT, true},   {"run_input", SQLITE_TEXT, true},
    {"run_ghost", SQLITE_BLOB, true},
};

std::optional<std::int64_t> OptionalInt(const sqlite::Statement& row, int column) {
    if (row.ColumnType(column) == SQLITE_NULL) return std::nullopt;
    return row.ColumnInt64(column);
}

// An absent value is stored as NULL rather than 0, so OptionalInt reads it back as absent.
void BindOptional(sqlite::Statement& put, int index, const std::optional<std::int64_t>& value) {
    if (value) {
        put.BindInt64(index, *value);
    } else {
        put.BindNull(index);
    }
}

}  // namespace

RecordRows ReadRecordRows(const sqlite::Connection& db) {
    RecordRows rows;
    auto all = db.Prepare(std::string("SELECT ") + kColumns + " FROM records");
    int rc = SQLITE_ROW;
    int index = 0;
    while ((rc = all.Step()) == SQLITE_ROW) {
        ++index;
        const Column* wrong = nullptr;
        for (int c = 0; c < static_cast<int>(std::size(kShape)) && !wrong; ++c) {
            const int type = all.ColumnType(c);
            // SQLite column types are only affinities here, so an INTEGER column can still hold
            // text. A NULL best passes, while a NULL attempts marks the row wrong and ends the
            // loop at that column.
            if (type != kShape[c].type && !(kShape[c].nullable && type == SQLITE_NULL)) wrong = &kShape[c];
        }
        // A key that is not text can't name its row, so the row's place in the result, counted
        // from 1, stands in.
        const std::string key = all.ColumnType(0) == SQLITE_TEXT ? "'" + all.ColumnText(0) + "'"
                                                                 : "number " + std::to_string(index);
        if (wrong) {
            Log::Warning("Save store: record " + key + " is ignored: its " + wrong->name + " is not " +
                         (wrong->type == SQLITE_INTEGER ? "a whole number" : wrong->type == SQLITE_TEXT ? "text" : "bytes"));
            continue;
        }
        RecordRow row;
        row.key = all.ColumnText(0);
        row.attempts = all.ColumnInt64(1);
        row.deaths = all.ColumnInt64(2);
        row.clears = all.ColumnInt64(3);
        row.best = OptionalInt(all, 4);
        row.bestDate = all.ColumnText(5);
        row.bestAssisted = OptionalInt(all, 6);
        row.bestAssistedDate = all.ColumnText(7);
        row.runAssists = all.ColumnText(8);
        row.runInput = all.ColumnText(9);
        row.runGhost = all.ColumnBlob(10);
        rows.insert_or_assign(row.key, std::move(row));
    }
    // Step also ends the loop on an error; the rows read until then are still returned.
    if (rc != SQLITE_DONE) Log::Error("Save store cannot read its records: " + db.LastError());
    return rows;
}

sqlite::Statement PrepareRecordPut(const sqlite::Connection& db) {
    return db.Prepare(std::string("INSERT OR REPLACE INTO records(") + kColumns +
                      ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
}

// Parameters count from 1 but result columns from 0: best is read at 4 and bound at 5. All eleven
// are bound each time, so a reused statement carries nothing over from the previous row.
void BindRecordRow(sqlite::Statement& put, const RecordRow& row) {
    put.Bind(1, row.key);
    put.BindInt64(2, row.attempts);
    put.BindInt64(3, row.deaths);
    put.BindInt64(4, row.clears);
    BindOptional(put, 5, row.best);
    put.Bind(6, row.bestDate);
    BindOptional(put, 7, row.bestAssisted);
    put.Bind(8, row.bestAssistedDate);
    put.Bind(9, row.runAssists);
    put.Bind(10, row.runInput);
    put.BindBlob(11, row.runGhost);
}

}  // namespace engine::save

#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/save/RecordRow.h"
#include "platform/save/Sqlite.h"

namespace engine::save {

// The records table beside the entries: one typed row per key. A file from before it gets an
// empty one.
inline constexpr const char* kCreateRecordTable =
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, attempts INTEGER NOT NULL, "
    "deaths INTEGER NOT NULL, clears INTEGER NOT NULL, best INTEGER, best_date TEXT, best_assisted INTEGER, "
    "best_assisted_date TEXT, run_assists TEXT, run_input TEXT, run_ghost BLOB) WITHOUT ROWID";
// The same as SQLite keeps it, with case and spaces dropped.
inline constexpr const char* kRecordTableStatement =
    "CREATETABLERECORDS(KEYTEXTPRIMARYKEYNOTNULL,ATTEMPTSINTEGERNOTNULL,DEATHSINTEGERNOTNULL,CLEARSINTEGERNOTNULL,"
    "BESTINTEGER,BEST_DATETEXT,BEST_ASSISTEDINTEGER,BEST_ASSISTED_DATETEXT,RUN_ASSISTSTEXT,RUN_INPUTTEXT,"
    "RUN_GHOSTBLOB)WITHOUTROWID";

using RecordRows = std::map<std::string, RecordRow, std::less<>>;

// Every row whose columns hold the types the table promises; each other row is skipped with a
// logged warning naming its key and column.
RecordRows ReadRecordRows(const sqlite::Connection& db);

// The statement that writes one row whole, replacing the row of its key.
sqlite::Statement PrepareRecordPut(const sqlite::Connection& db);
void BindRecordRow(sqlite::Statement& put, const RecordRow& row);

}  // namespace engine::save

/*
 * Opens an SQLite database from a folder or in memory, creates its tables where they are missing,
 * and runs statements one at a time. `Run` carries the SQL, except for the rollback: it prepares,
 * binds, steps to the end and returns the rows. `Check` turns a bad result code into an exception.
 * A transaction shares the connection, so whatever `Run` does there before `Commit` belongs to it.
 */
#include "server/store/database.h"

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

// `token_hash` may be NULL, and SQLite counts NULLs as distinct under UNIQUE, so many accounts can
// be without one.
constexpr const char* kSetUp[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",
    R"(CREATE TABLE IF NOT EXISTS account (
           uin INTEGER PRIMARY KEY,
           name BLOB NOT NULL UNIQUE,
           salt BLOB NOT NULL,
           rounds INTEGER NOT NULL,
           password_hash BLOB NOT NULL,
           token_hash BLOB UNIQUE,
           created INTEGER NOT NULL,
           last_entered INTEGER))",
    R"(CREATE TABLE IF NOT EXISTS state (
           uin INTEGER NOT NULL,
           type BLOB NOT NULL,
           message BLOB NOT NULL,
           PRIMARY KEY (uin, type)) WITHOUT ROWID)",
};

/// SQLite gives its journals the permissions of the file, so the file is made first. A folder
/// made for it is its owner's alone, as the client's data folder is.
std::string PrivateFileIn(const fs::path& folder) {
    if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
    const fs::path file = folder / "server.sqlite";
    // Opening for output empties a file, so one that exists is left alone.
    if (!fs::exists(file) && std::ofstream(file)) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    return file;
}

int Bind(sqlite3_stmt* statement, int place, const Database::Value& value) {
    if (const auto* bytes = std::get_if<std::string>(&value)) {
        // SQLITE_STATIC makes no copy: the bytes must stay in place until the statement is
        // finalized, which holds in `Run` because `values` outlives its `owner`.
        return sqlite3_bind_blob64(statement, place, bytes->data(), bytes->size(), SQLITE_STATIC);
    }
    return sqlite3_bind_int64(statement, place, std::get<int64_t>(value));
}

/// NULL reads as 0.
Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_BLOB || type == SQLITE_TEXT) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            row.values.emplace_back(
                std::string(bytes, bytes + sqlite3_column_bytes(statement, column)));
        } else {
            row.values.emplace_back(int64_t{sqlite3_column_int64(statement, column)});
        }
    }
    return row;
}

}  // namespace

Database::Transaction::Transaction(Database& database) : database(database) {
    database.Run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    sqlite3* handle = database.handle.get();
    // Autocommit is back on after a successful commit, so nothing is rolled back then; a commit
    // that failed as busy leaves the transaction open, and it is undone here.
    if (!sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    database.Run("COMMIT");
}

Database::Database(const fs::path& folder) : handle(nullptr, sqlite3_close) {
    const std::string file = folder.empty() ? ":memory:" : PrivateFileIn(folder);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // Owned before the check, because SQLite usually gives a handle even when opening fails: it
    // holds the message and must be closed.
    handle.reset(opened);
    Check(result);
    sqlite3_busy_timeout(opened, kBusyTimeoutMs);
    for (const char* sql : kSetUp) Run(sql);
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Value> values) {
    sqlite3_stmt* statement = nullptr;
    // SQLite compiles just the first statement in `sql`; text after it is ignored.
    Check(sqlite3_prepare_v2(handle.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int place = 0;
    // Places count from 1. A value too many fails the check; a question mark left without one
    // reads as NULL.
    for (const Value& value : values) Check(Bind(statement, ++place, value));

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRow(statement));
    Check(result);
    return rows;
}

void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        throw std::runtime_error(std::string("Database: ") + sqlite3_errmsg(handle.get()));
    }
}

}  // namespace server

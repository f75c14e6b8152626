/*
 * Opens an existing database file and prepares the handle for use: error codes, lock waiting,
 * journal mode and its own upper and lower functions. openDatabaseFile then runs the sync history
 * schema, so that text must tolerate a database which already has it.
 */
#include "server/sqlite_database.h"

#include <filesystem>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/schema.h"
#include "server/server_error.h"
#include "server/transaction.h"

namespace zd::server {

namespace {

// The converter is a template argument because SQLite takes a plain function pointer.
template <std::string (*convert)(std::string_view)>
void caseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string converted = convert(
        std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
    // SQLITE_TRANSIENT makes SQLite copy the result, since `converted` is destroyed on return.
    sqlite3_result_text64(context, converted.data(), converted.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

void registerFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    checkSqlite(sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, caseFunction<upperCase>,
                                           nullptr, nullptr, nullptr),
                db);
    checkSqlite(sqlite3_create_function_v2(db, "lower", 1, flags, nullptr, caseFunction<lowerCase>,
                                           nullptr, nullptr, nullptr),
                db);
}

}  // namespace

void configureDatabase(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    checkSqlite(sqlite3_busy_timeout(db, kBusyTimeoutMs), db);
    execSql(db, "PRAGMA foreign_keys = OFF");
    execSql(db, "PRAGMA journal_mode = WAL");
    registerFunctions(db);
}

sqlite3* openDatabaseFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw Error("No existe la base de datos '" + path + "'");
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a file that vanishes after the check above is not recreated
    // empty.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still yield a handle; it holds the message, which is copied before the
        // handle is closed.
        const std::string cause = db ? sqlite3_errmsg(db) : "memoria insuficiente";
        sqlite3_close_v2(db);
        throw Error("No se pudo abrir la base de datos '" + path + "': " + cause);
    }
    try {
        configureDatabase(db);
        execSql(db, syncHistorySchema());
    } catch (const Error& e) {
        sqlite3_close_v2(db);
        throw Error("No se pudo abrir la base de datos '" + path + "': " + e.message());
    }
    return db;
}

}  // namespace zd::server

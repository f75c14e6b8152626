#include "server/sqlite/sqlite_database.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "platform/core/plain_text.h"
#include "platform/core/text.h"
#include "server/schema/schema.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/transaction.h"

namespace zd::server {

namespace {

template <std::string (*convert)(std::string_view)>
void caseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string converted = convert(
        std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text64(context, converted.data(), converted.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

std::string_view textArgument(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

// TRANSLATE(text, from, to) as PostgreSQL has it, so a text folded for comparison
// (plain_text.h) is the same SQL on both backends; null when an argument is null.
void translateFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(context);
    const std::string translated =
        translateChars(textArgument(argv[0]), textArgument(argv[1]), textArgument(argv[2]));
    sqlite3_result_text64(context, translated.data(), translated.size(), SQLITE_TRANSIENT,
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
    checkSqlite(sqlite3_create_function_v2(db, "translate", 3, flags, nullptr, translateFunction,
                                           nullptr, nullptr, nullptr),
                db);
}

// Waits for a lock another connection holds in steps of a millisecond, up to kBusyTimeoutMs
// in all (at least: a busy machine sleeps longer). SQLite's own busy timeout sleeps ever
// longer, up to 100 ms a step, so that a writer that could go on after a millisecond often
// waits a tenth of a second.
int waitForLock(void*, int attempts) {
    if (attempts >= kBusyTimeoutMs) return 0;
    ::usleep(1000);
    return 1;
}

}  // namespace

void configureDatabase(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    checkSqlite(sqlite3_busy_handler(db, waitForLock, nullptr), db);
    execSql(db, "PRAGMA foreign_keys = OFF");
    // A read-only file keeps the journal mode it has: changing it is a write.
    if (!sqlite3_db_readonly(db, "main")) execSql(db, "PRAGMA journal_mode = WAL");
    registerFunctions(db);
}

namespace {

// The file and its folder both admit writing (the folder holds the journal, the WAL and its
// index).
bool writable(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

Error openFailure(const std::string& path, sqlite3* db) {
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    const std::string text = db ? sqlite3_errmsg(db) : "out of memory";
    const std::string message = "No se pudo abrir la base de datos '" + path +
                                "': " + causeMessage(sqliteCause(code, text));
    logFailure(message, sqliteDetail(code, text));
    return Error(message, sqliteDetail(code, text));
}

// The path as the path of a file: URI ('%', '?' and '#' escaped).
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// A handle serves one thread at a time (sqlite_connection.h): SQLite's own lock around every
// call on it (its serialized mode) is left out.
sqlite3* openHandle(const std::string& path, bool readOnly) {
    sqlite3* db = nullptr;
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        // A WAL file whose index (-shm) cannot be made in a read-only folder fails at the
        // first read, not at the open: try it now.
        if (!readOnly || sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr,
                                      nullptr) == SQLITE_OK)
            return db;
        sqlite3_close_v2(db);
        db = nullptr;
        // Nobody can write where we cannot even make the index: read the file as it stands,
        // without locks.
        const std::string uri = "file:" + uriPath(path) + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK)
            return db;
    }
    const Error failure = openFailure(path, db);
    sqlite3_close_v2(db);
    throw failure;
}

}  // namespace

sqlite3* openDatabaseFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw Error("No existe la base de datos '" + path + "'");
    sqlite3* db = openHandle(path, !writable(path));
    try {
        configureDatabase(db);
    } catch (const Error&) {
        const Error failure = openFailure(path, db);  // the handle still holds the cause
        sqlite3_close_v2(db);
        throw failure;
    }
    return db;
}

void createDatabaseFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) throw Error("La base de datos '" + path + "' ya existe");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string cause = db ? sqlite3_errmsg(db) : "memoria insuficiente";
        sqlite3_close_v2(db);
        throw Error("No se pudo crear la base de datos '" + path + "': " + cause);
    }
    try {
        configureDatabase(db);
        execSql(db, "BEGIN");
        execSql(db, schemaText());
        execSql(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace zd::server

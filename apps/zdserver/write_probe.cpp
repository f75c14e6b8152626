/*
 * Answers by really taking a write lock on a fresh connection and giving it up again. The form of
 * the target selects the engine, and both probes return the same kind of text. The connection
 * belongs to a unique_ptr, so it is closed on every return, whether or not the lock was granted.
 */
#include "write_probe.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

#include "server/backends.h"

namespace {

std::string probeSqlite(const std::string& path) {
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error, instead of a new empty database that
    // would be reported as free.
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand back a handle even when opening fails, so ownership is taken before the
    // result is checked.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK) return "ocupada: " + std::string(sqlite3_errstr(opened));
    sqlite3_busy_timeout(db.get(), 0);
    char* error = nullptr;
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, &error) != SQLITE_OK) {
        // The text is copied first because sqlite3_free releases it on the next line.
        const std::string reason = error ? error : sqlite3_errmsg(db.get());
        sqlite3_free(error);
        return "ocupada: " + reason;
    }
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return "libre";
}

// The first statement that fails, with the server's reason; "" when all ran.
std::string runAll(PGconn* connection, std::initializer_list<const char*> statements) {
    for (const char* statement : statements) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, statement),
                                                                   &PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            return PQresultErrorMessage(result.get());
    }
    return {};
}

std::string probePostgres(const std::string& uri) {
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.c_str()),
                                                                  &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        return "ocupada: " + std::string(PQerrorMessage(connection.get()));
    // runAll stops at the first failure, so after a refused LOCK the ROLLBACK is not sent; closing
    // the connection ends that transaction.
    const std::string refused = runAll(
        connection.get(),
        {"BEGIN", "LOCK TABLE NM_DHODO, NM_DDHOD, NM_CONTR IN EXCLUSIVE MODE NOWAIT", "ROLLBACK"});
    if (refused.empty()) return "libre";
    std::string reason = refused;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    return "ocupada: " + reason;
}

}  // namespace

std::string probeWrite(const std::string& target) {
    return zd::server::isPostgresTarget(target) ? probePostgres(target) : probeSqlite(target);
}

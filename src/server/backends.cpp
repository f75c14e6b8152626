/*
 * Picks between the SQLite and PostgreSQL backends by the text that names a database, and hands
 * both out as plain Connection objects.
 */
#include "server/backends.h"

#include "platform/core/text.h"
#include "server/postgres/pg_connection.h"
#include "server/postgres/pg_session.h"
#include "server/sqlite/sqlite_connection.h"

namespace zd::server {

std::unique_ptr<Connection> openSqliteConnection(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

std::unique_ptr<Connection> openPostgresConnection(const std::string& target,
                                                   const std::string& user, std::string password) {
    return std::make_unique<PgConnection>(target, user, password);
}

bool isPostgresTarget(std::string_view target) {
    const std::string lower = lowerCase(trim(std::string(target)));
    return lower.rfind("postgresql://", 0) == 0 || lower.rfind("postgres://", 0) == 0;
}

std::string describeDatabase(const std::string& pathOrUri) {
    return isPostgresTarget(pathOrUri) ? "PostgreSQL " + describePgTarget(pathOrUri) : pathOrUri;
}

}  // namespace zd::server

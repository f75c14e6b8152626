#pragma once
// The layout of a PostgreSQL database, checked when a connection opens it (schema_layout.h):
// its version (the table ZD_SCHEMA) must be the module's and every table and column the
// module needs must be there. Nothing is changed on the server: a database made by an older
// module, or lacking something, is refused with the layout message and what it lacks (its
// version too) as the detail, for its administrator to bring it up; the users of the module
// are not its owners.
#include <string>

#include "server/postgres/pg_session.h"
#include "server/schema/schema_layout.h"

namespace zd::server {

// Throws layoutRefusal(<database, host and port>, …) or the server's error.
void checkPgLayout(PgSession& session, const std::string& named);

// The tables and columns of the connection's current schema (the row identity left out).
Layout readPgLayout(PgSession& session);

}  // namespace zd::server

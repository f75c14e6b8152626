/*
 * Reads the tables and columns of the session's current schema from PostgreSQL's catalog and
 * refuses a database whose version or layout is not the module's. The layout is read first because
 * the version is asked for only when ZD_SCHEMA is in it; a wrong version and missing columns then
 * end in one refusal.
 */
#include "server/postgres/pg_layout.h"

#include <cstdlib>

#include "server/schema/schema.h"

namespace zd::server {

Layout readPgLayout(PgSession& session) {
    // Names are upper-cased to match keys such as "ZD_SCHEMA", since PostgreSQL folds unquoted
    // names to lower case. Dropped columns stay in pg_attribute, hence attisdropped.
    const PgResult r = session.exec(
        "SELECT upper(c.relname), upper(a.attname) FROM pg_class c"
        " JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
        " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"
        " AND a.attname <> 'zd_rowid'");
    Layout layout;
    for (int i = 0; i < r.rows(); ++i)
        layout[PQgetvalue(r.get(), i, 0)].insert(PQgetvalue(r.get(), i, 1));
    return layout;
}

void checkPgLayout(PgSession& session, const std::string& named) {
    const Layout layout = readPgLayout(session);
    int version = 0;  // a database without ZD_SCHEMA was not made by this module
    if (layout.count("ZD_SCHEMA")) {
        try {
            const PgResult r = session.exec("SELECT MAX(VERSION) FROM ZD_SCHEMA");
            // MAX over an empty table still gives one row, holding NULL; version then stays 0.
            if (r.rows() == 1 && !PQgetisnull(r.get(), 0, 0))
                version = std::atoi(PQgetvalue(r.get(), 0, 0));
        } catch (const Error& e) {  // older databases did not let every login read it
            throw layoutRefusal(named,
                                "la versión de la estructura (tabla ZD_SCHEMA) no se pudo "
                                "leer con este usuario: " +
                                    e.detail());
        }
    }
    const std::vector<LayoutGap> gaps = layoutGaps(layout);
    if (version != kSchemaVersion || !gaps.empty())
        throw layoutRefusal(named, describeGaps(gaps, version));
}

}  // namespace zd::server

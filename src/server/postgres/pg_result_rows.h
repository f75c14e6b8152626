#pragma once
// The rows of a PostgreSQL result as the connection contract gives them.
#include "platform/connection/connection.h"
#include "server/postgres/pg_session.h"

namespace zd::server {

// Columns typed from their OIDs (names upper-case), values converted (pg_values.h). When
// withRowId, the last field is each row's identity: it goes to rowIds, never into the rows;
// a field named zd_rowid never shows as a column.
ResultSet collectPgRows(const PgResult& result, bool withRowId);

}  // namespace zd::server

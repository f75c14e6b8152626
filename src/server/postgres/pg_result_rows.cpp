/*
 * Turns a libpq result into a ResultSet in two passes: the first picks the fields to show and
 * their declared types, the second converts each row's values with them. Column types are inferred
 * last, because that step takes the converted rows too.
 */
#include "server/postgres/pg_result_rows.h"

#include <cstdlib>

#include "platform/core/text.h"
#include "server/postgres/pg_values.h"
#include "server/sql/result_columns.h"

namespace zd::server {

namespace {

constexpr const char* kRowIdColumn = "zd_rowid";

}  // namespace

ResultSet collectPgRows(const PgResult& r, bool withRowId) {
    PGresult* res = r.get();
    const int fields = PQnfields(res);
    // With five fields and withRowId the identity is field 4; otherwise -1 matches no field.
    const int rowIdField = withRowId ? fields - 1 : -1;
    std::vector<int> shown;
    std::vector<DeclaredType> declared;
    ResultSet out;
    for (int f = 0; f < fields; ++f) {
        if (f == rowIdField || sameText(PQfname(res, f), kRowIdColumn)) continue;
        shown.push_back(f);
        declared.push_back(pgDeclaredType(PQftype(res, f), PQfmod(res, f)));
        out.columns.push_back(
            {upperCase(PQfname(res, f)), declared.back().type, declared.back().width});
    }
    const int rows = PQntuples(res);
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        std::vector<Value> row;
        row.reserve(shown.size());
        // c counts shown columns and f is the field in the result; they differ once a field has
        // been skipped.
        for (std::size_t c = 0; c < shown.size(); ++c) {
            const int f = shown[c];
            row.push_back(PQgetisnull(res, i, f)
                              ? Value()
                              : pgValue(PQgetvalue(res, i, f), PQgetlength(res, i, f), declared[c],
                                        PQftype(res, f)));
        }
        out.rows.push_back(std::move(row));
        // One identity per row, so rowIds[i] belongs to rows[i].
        if (withRowId)
            out.rowIds.push_back(std::strtoll(PQgetvalue(res, i, rowIdField), nullptr, 10));
    }
    inferColumnTypes(out.columns, out.rows);
    return out;
}

}  // namespace zd::server

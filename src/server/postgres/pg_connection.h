#pragma once
// The PostgreSQL backend's Connection (see connection.h for the contracts it meets): one
// libpq connection (PgSession) with its prepared statements and the analysis of each query
// text kept for reuse. One connection serves one thread at a time.
//
// How the contracts hold here:
// - texts go through adaptSqlForPostgres; parameters are bound by name to the "$n" markers
//   and converted to the type the server inferred for each (so a text compared with a
//   character(n) column is a character(n) value and compares blank-padded);
// - row identity: every table of the schema has the column ZD_ROWID (an identity, never
//   reused, unchanged by updates); an updatable query gets it appended, it never shows as a
//   result column, and apply touches "WHERE zd_rowid = <id>" and every original value IS
//   NOT DISTINCT FROM its column;
// - apply outside a transaction is one statement (atomic by itself), inside one a
//   savepoint; a commit of a transaction in which a statement failed is refused (the server
//   rolls it back) with a Spanish message, never reported as done;
// - "BuscarFechaServidor" is the database server's clock (localtimestamp).
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/connection/connection.h"
#include "server/postgres/pg_session.h"
#include "server/sql/change_shapes.h"
#include "server/sql/table_schema.h"

namespace zd::server {

class PgConnection final : public Connection {
public:
    // See PgSession for the login and its errors; the password is wiped. A database whose
    // layout does not fit the module's is refused (pg_layout.h).
    PgConnection(const std::string& target, const std::string& user, std::string& password);

    ResultSet open(const std::string& provider, const std::string& sql,
                   const std::vector<Param>& params) override;
    // Pages in the order of the table's key, each its own statement (pg_cursor.h); a text
    // that cannot be paged so, and any open inside a transaction of this connection, is read
    // whole at once.
    std::unique_ptr<RowCursor> openCursor(const std::string& provider, const std::string& sql,
                                          const std::vector<Param>& params) override;
    ApplyResult apply(const std::string& provider, const Change& change) override;
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<Param>& params) override;
    Value call(const std::string& method, const std::vector<Value>& args) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    PgSession& session() { return session_; }

    // The parameters by the names of the text's "$n" markers, converted to their types.
    static std::vector<PgParam> bindByName(const PgSession::Prepared& prepared,
                                           const std::vector<std::string>& names,
                                           const std::vector<Param>& params);

private:
    struct QueryPlan {
        std::string runText;
        std::vector<std::string> parameterNames;
        std::string updateTable;  // empty when the rows cannot be applied
    };
    QueryPlan& planFor(const std::string& sql, std::string_view provider);
    const TableSchema& schemaOf(const std::string& table, std::string_view provider);
    PgResult runText(const std::string& text, const std::vector<std::string>& names,
                     const std::vector<Param>& params, std::string_view provider);

    std::shared_ptr<PgSession> sessionOwner_;  // shared with the cursors, which outlive no one
    PgSession& session_;
    std::unordered_map<std::string, QueryPlan> plans_;
    // BuscarFechaServidor: the server's clock less the workstation's, in days, and when
    // the server was last asked.
    std::optional<double> clockOffsetDays_;
    std::chrono::steady_clock::time_point clockAskedAt_;
    std::map<std::string, TableSchema> schemas_;  // by upper-case name
    ChangeShapes changeShapes_;
};

// The columns of a table of the current schema, ZD_ROWID left out; throws "La tabla
// '<name>' no existe en la base de datos" (case-insensitive lookup).
TableSchema readPgTableSchema(PgSession& session, const std::string& table,
                              std::string_view provider);

}  // namespace zd::server

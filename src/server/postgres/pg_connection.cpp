/*
 * Runs provider-named SQL, row changes and transactions as statements on one PgSession. A query
 * text becomes a cached plan: adapted to "$n" markers and, when it is an updatable select over a
 * table with a row identity, extended with that column. The text is then prepared, and the types
 * the server reports decide how each named parameter is converted. Changes take another path,
 * where the cached table schema and the change shapes give the statement and its row count tells
 * whether the row was still as read. Cursors share the session but do not own it.
 */
#include "server/postgres/pg_connection.h"

#include <chrono>
#include <cstdlib>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/postgres/pg_cursor.h"
#include "server/postgres/pg_layout.h"
#include "server/postgres/pg_result_rows.h"
#include "server/sql/change_shapes.h"
#include "server/sql/change_statement.h"
#include "server/sql/key_pages.h"
#include "server/sql/providers.h"
#include "server/sql/server_error.h"
#include "server/sql/server_methods.h"
#include "server/sql/sql_adapter.h"
#include "server/sql/sql_tokens.h"
#include "server/sql/update_table.h"

namespace zd::server {

namespace {

// planFor drops every plan when this many are held, so memory stays bounded at the price of
// planning the texts again.
constexpr std::size_t kMaxPlans = 512;  // composed texts vary without end
constexpr const char* kRowIdColumn = "zd_rowid";
// The null-safe comparison lets an original value of null match its column, which "=" would not
// do. apply reads the identity of an inserted row from the RETURNING clause.
constexpr ChangeDialect kPgDialect{true, "IS NOT DISTINCT FROM", "zd_rowid", " RETURNING zd_rowid",
                                   true};

// When a name is repeated the first parameter wins. An empty name matches nothing, so bindByName
// gives such a marker its default PgParam.
const Param* findParam(const std::vector<Param>& params, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const auto& p : params)
        if (sameText(p.name, name)) return &p;
    return nullptr;
}

// libpq refuses a second statement in a prepared text in English; it is refused here first,
// as on every backend.
void refuseSecondStatement(const std::string& sql, std::string_view provider) {
    // Both callers pass the text as it was written, before any adaptation.
    if (holdsSecondStatement(sql)) throw serverError(kSecondStatementCause, provider);
}

// PQcmdTuples gives the count as text, and an empty string for a command without one, which atoi
// reads as 0.
int affected(const PgResult& r) {
    return std::atoi(PQcmdTuples(r.get()));
}

// The table's name as declared, when it exists in the current schema with a row identity.
std::string updatableTable(PgSession& session, const std::string& table) {
    // The join to pg_attribute leaves out tables without the identity column, and relkind admits
    // ordinary and partitioned tables but no views.
    const PgResult r = session.execParams(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'zd_rowid'"
        " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"
        " AND lower(c.relname) = lower($1)",
        {PgParam{table, false}});
    // Exactly one match is required. If "Items" and "items" both exist, two rows come back and the
    // name stays empty, so the query is treated as not updatable rather than tied to either.
    return r.rows() == 1 ? PQgetvalue(r.get(), 0, 0) : std::string();
}

}  // namespace

// Three catalog reads build the schema: columns, triggers, primary key. The last two look for the
// exact name found by the first, not for the caller's spelling.
TableSchema readPgTableSchema(PgSession& session, const std::string& table,
                              std::string_view provider) {
    // System columns have an attnum below 1, and a dropped column keeps its pg_attribute row, so
    // both have to be filtered out.
    const PgResult r = session.execParams(
        "SELECT c.relname, a.attname, a.atttypid, a.atttypmod FROM pg_class c"
        " JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
        " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"
        " AND lower(c.relname) = lower($1) ORDER BY a.attnum",
        {PgParam{table, false}}, provider);
    if (r.rows() == 0) throw Error("La tabla '" + table + "' no existe en la base de datos");
    TableSchema schema;
    schema.name = PQgetvalue(r.get(), 0, 0);
    for (int i = 0; i < r.rows(); ++i) {
        const std::string column = PQgetvalue(r.get(), i, 1);
        // The identity is not a data column; statements reach it by the name given in kPgDialect.
        if (column == kRowIdColumn) continue;
        // An Oid is unsigned and can exceed what atoi holds, hence strtoul. The type modifier is
        // signed, with -1 for a type that has none.
        schema.columns.push_back(
            {column,
             pgDeclaredType(static_cast<Oid>(std::strtoul(PQgetvalue(r.get(), i, 2), nullptr, 10)),
                            std::atoi(PQgetvalue(r.get(), i, 3)))});
    }
    // Internal triggers, such as those the server creates for foreign keys, do not count. One row
    // is enough to answer the question.
    const PgResult triggers = session.execParams(
        "SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
        " JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = current_schema() AND c.relname = $1 AND NOT t.tgisinternal LIMIT 1",
        {PgParam{schema.name, false}}, provider);
    schema.hasTriggers = triggers.rows() > 0;
    // The columns come in the order of the key, not of the table: a key (b, a) over columns a, b
    // gives b, a. Paging follows this order, so sorting by attnum would change the order of the
    // pages. Without a primary key the list stays empty.
    const PgResult key = session.execParams(
        "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid"
        " JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey)"
        " WHERE n.nspname = current_schema() AND c.relname = $1 AND i.indisprimary"
        " ORDER BY array_position(i.indkey::int2[], a.attnum)",
        {PgParam{schema.name, false}}, provider);
    for (int i = 0; i < key.rows(); ++i) schema.key.emplace_back(PQgetvalue(key.get(), i, 0));
    return schema;
}

// session_ refers to the object sessionOwner_ holds, so sessionOwner_ must stay declared before
// it. If the layout check throws, the members already built are destroyed and no connection object
// remains.
PgConnection::PgConnection(const std::string& target, const std::string& user,
                           std::string& password)
    : sessionOwner_(std::make_shared<PgSession>(target, user, password)),
      session_(*sessionOwner_),
      changeShapes_(kPgDialect) {
    checkPgLayout(session_, describePgTarget(target));
}

// The reference points into plans_ and holds until a later call empties the map, so callers use it
// within one operation.
PgConnection::QueryPlan& PgConnection::planFor(const std::string& sql, std::string_view provider) {
    if (auto found = plans_.find(sql); found != plans_.end()) return found->second;
    // A cached text has already passed this test, so only a new one is checked.
    refuseSecondStatement(sql, provider);
    // The map is emptied before the new plan goes in; doing it afterwards would destroy the plan
    // being returned.
    if (plans_.size() >= kMaxPlans) plans_.clear();
    PostgresText adapted = adaptSqlForPostgres(sql);
    QueryPlan plan{std::move(adapted.text), std::move(adapted.parameterNames), {}};
    // The select is sought in the adapted text because the identity column is added to that same
    // text.
    if (auto select = findUpdatableSelect(plan.runText)) {
        const std::string table = updatableTable(session_, select->table);
        if (!table.empty()) {
            // Left empty, this marks rows without an identity, and both open and openCursor decide
            // by it.
            plan.updateTable = upperCase(table);
            plan.runText = withRowIdColumn(plan.runText, *select, kRowIdColumn);
        }
    }
    return plans_.emplace(sql, std::move(plan)).first->second;
}

// A schema is read once and kept as long as the connection, so a later change to the table is not
// noticed here. A failed read throws before anything is stored, and the next call asks again.
const TableSchema& PgConnection::schemaOf(const std::string& table, std::string_view provider) {
    const std::string key = upperCase(table);
    auto found = schemas_.find(key);
    if (found == schemas_.end())
        found = schemas_.emplace(key, readPgTableSchema(session_, table, provider)).first;
    return found->second;
}

// Values follow the order of the markers, not of the parameters: names {b, a} with a=1 and b=2
// bind 2, then 1. A name that appears twice is bound twice. Type 0 is passed where the server
// reported none.
std::vector<PgParam> PgConnection::bindByName(const PgSession::Prepared& prepared,
                                              const std::vector<std::string>& names,
                                              const std::vector<Param>& params) {
    std::vector<PgParam> bound;
    bound.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Param* p = findParam(params, names[i]);
        const Oid type = i < prepared.paramTypes.size() ? prepared.paramTypes[i] : 0;
        bound.push_back(p ? pgParam(p->value, type) : PgParam{});
    }
    return bound;
}

// Preparing comes first because the binding needs the parameter types it yields.
PgResult PgConnection::runText(const std::string& text, const std::vector<std::string>& names,
                               const std::vector<Param>& params, std::string_view provider) {
    const auto& prepared = session_.prepare(text, static_cast<int>(names.size()), provider);
    return session_.run(prepared, bindByName(prepared, names, params), provider);
}

ResultSet PgConnection::open(const std::string& provider, const std::string& sql,
                             const std::vector<Param>& params) {
    requireProvider(provider);
    session_.ensureConnected();
    const QueryPlan& plan = planFor(sql, provider);
    const PgResult r = runText(plan.runText, plan.parameterNames, params, provider);
    ResultSet result = collectPgRows(r, !plan.updateTable.empty());
    result.updateTable = plan.updateTable;
    return result;
}

// The plan stays valid throughout, since schemaOf does not touch plans_, and the cursor takes its
// own copies of what it needs.
std::unique_ptr<RowCursor> PgConnection::openCursor(const std::string& provider,
                                                    const std::string& sql,
                                                    const std::vector<Param>& params) {
    if (inTransaction()) return Connection::openCursor(provider, sql, params);
    requireProvider(provider);
    session_.ensureConnected();
    const QueryPlan& plan = planFor(sql, provider);
    if (plan.updateTable.empty()) return Connection::openCursor(provider, sql, params);
    // Pages in the key's order: the primary key's columns, else the row identity.
    const TableSchema& table = schemaOf(plan.updateTable, provider);
    std::vector<std::string> keyExpressions;
    for (const std::string& column : table.key) keyExpressions.push_back(quoteIdentifier(column));
    // Only the page texts use this fallback; the cursor still receives the empty table.key.
    if (keyExpressions.empty()) keyExpressions.emplace_back(kRowIdColumn);
    const std::size_t own = plan.parameterNames.size();
    // Page parameters are numbered after the text's own: with two of those, places 0 and 1 become
    // $3 and $4. PgCursor::run appends the names in the same order, so the two must change
    // together.
    const auto marker = [own](const std::string&, std::size_t place) {
        return "$" + std::to_string(own + place + 1);
    };
    // The text is analysed again because planFor has since added the identity column to it.
    const auto select = findUpdatableSelect(plan.runText);
    auto texts =
        select ? keyPageTexts(plan.runText, *select, keyExpressions, marker) : std::nullopt;
    if (!texts) return Connection::openCursor(provider, sql, params);
    return std::make_unique<PgCursor>(sessionOwner_, provider, std::move(*texts),
                                      plan.parameterNames, table.key, plan.updateTable, params);
}

// These texts bypass plans_, so the check and the adaptation run on every call.
int PgConnection::execute(const std::string& provider, const std::string& sql,
                          const std::vector<Param>& params) {
    requireProvider(provider);
    session_.ensureConnected();
    refuseSecondStatement(sql, provider);
    const PostgresText adapted = adaptSqlForPostgres(sql);
    const PgResult r = runText(adapted.text, adapted.parameterNames, params, provider);
    // PQcmdTuples also counts the rows of a SELECT, so without this test a query returning five
    // rows would report five affected.
    return PQresultStatus(r.get()) == PGRES_TUPLES_OK ? 0 : affected(r);
}

ApplyResult PgConnection::apply(const std::string& provider, const Change& change) {
    requireProvider(provider);
    session_.ensureConnected();
    const ChangeStatement statement =
        boundStatement(changeShapes_.of(change, schemaOf(change.table, provider)), change);
    // The row as its triggers stored it comes back with the statement itself (RETURNING).
    const auto& prepared =
        session_.prepare(statement.sql, static_cast<int>(statement.values.size()), provider);
    std::vector<PgParam> bound;
    for (std::size_t i = 0; i < statement.values.size(); ++i)
        bound.push_back(pgParam(statement.values[i].value,
                                i < prepared.paramTypes.size() ? prepared.paramTypes[i] : 0));

    // Inside a transaction a failed change undoes only itself (a savepoint, in the same
    // round trip as the change).
    const bool nested = session_.inTransaction();
    ApplyResult result;
    {
        const PgResult r = nested ? session_.runInSavepoint(prepared, bound, provider)
                                  : session_.run(prepared, bound, provider);
        result.rowsAffected = statement.checkOnly ? r.rows() : affected(r);
        // This must precede the reads below, which take row 0 of the result.
        if (result.rowsAffected == 0) throw Error(kRowChangedMessage);
        // For an insert the identity is the first returned column; other changes keep the one they
        // came with.
        result.rowId = change.kind == Change::Kind::Insert
                           ? std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10)
                           : change.rowId;
        if (statement.returnsStored) result.stored = collectPgRows(r, false).rows.at(0);
    }
    return result;
}

Value PgConnection::call(const std::string& method, const std::vector<Value>& args) {
    session_.ensureConnected();
    const ServerMethodBackend backend{
        [this] {
            // The server's clock is asked once a minute; in between its reading is the
            // workstation's clock moved by the difference last seen.
            const auto now = std::chrono::steady_clock::now();
            // The steady clock measures the minute, so resetting the workstation's clock does not
            // alter it. With the server 0.25 days ahead, a call 30 seconds later returns the local
            // time plus 0.25.
            if (!clockOffsetDays_ || now - clockAskedAt_ > std::chrono::minutes(1)) {
                const PgResult r = session_.exec("SELECT localtimestamp(3)", "BuscarFechaServidor");
                const auto server = parsePgTimestamp(PQgetvalue(r.get(), 0, 0));
                // The offset and the time of asking stay untouched, so the next call asks the
                // server again.
                if (!server) return DateTime();
                clockOffsetDays_ = server->days - DateTime::now().days;
                clockAskedAt_ = now;
                return *server;
            }
            return DateTime(DateTime::now().days + *clockOffsetDays_);
        },
        [this](const std::string& code) {
            const PgResult r =
                runText("SELECT PAT_PROG FROM GN_PPROG WHERE COD_PROG = $1", {"code"},
                        {{"code", DataType::String, Value(code)}}, "BuscarPathProgramaArreglo");
            // A missing program and a null path both give an empty string.
            return r.rows() == 0 || PQgetisnull(r.get(), 0, 0) ? std::string()
                                                               : trim(PQgetvalue(r.get(), 0, 0));
        }};
    return callServerMethod(backend, method, args);
}

void PgConnection::beginTransaction() {
    if (inTransaction()) throw Error("Ya hay una transacción abierta en esta conexión");
    // A lost connection has to be replaced before BEGIN, because a transaction belongs to the
    // connection that opened it.
    session_.ensureConnected();
    session_.exec("BEGIN");
}

void PgConnection::commit() {
    if (!inTransaction()) throw Error("No hay una transacción abierta en esta conexión");
    // PostgreSQL answers COMMIT in a failed transaction by rolling back without an error, so the
    // state has to be tested beforehand.
    if (session_.transactionFailed()) {
        // The result is dropped on purpose: a failure here must not replace the message thrown
        // next.
        PQclear(PQexec(session_.raw(), "ROLLBACK"));
        throw Error(
            "La transacción no se confirmó porque una de sus operaciones falló; no se guardó "
            "nada de ella.");
    }
    session_.exec("COMMIT");
}

void PgConnection::rollback() {
    if (!inTransaction()) throw Error("No hay una transacción abierta en esta conexión");
    session_.exec("ROLLBACK");
}

bool PgConnection::inTransaction() const {
    return session_.inTransaction();
}

}  // namespace zd::server

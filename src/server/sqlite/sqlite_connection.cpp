/*
 * Runs the queries, cursors, edits and transactions of one SQLite file over one connection. Each
 * query text is turned by planFor into a cached plan, shared by reads, cursors and execute; for a
 * single-table SELECT the plan adds the row identity, by which a later apply finds the row again.
 * Writing methods check refuseWhenReadOnly first and then end any read hold, so that a write does
 * not land inside the hold's transaction. That hold is a real SQLite transaction, told apart from
 * the caller's own by readHold_.
 */
#include "server/sqlite/sqlite_connection.h"

#include "platform/core/database_files.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "platform/core/text.h"
#include "server/sql/key_pages.h"
#include "server/sql/providers.h"
#include "server/sql/server_methods.h"
#include "server/sql/sql_adapter.h"
#include "server/sql/sql_tokens.h"
#include "server/sql/update_table.h"
#include "server/sqlite/query_result.h"
#include "server/sqlite/resolver.h"
#include "server/sqlite/sqlite_cursor.h"
#include "server/sqlite/sqlite_database.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/sqlite_layout.h"
#include "server/sqlite/sqlite_values.h"
#include "server/sqlite/transaction.h"

namespace zd::server {

namespace {

constexpr std::size_t kMaxPlans = 512;  // composed texts vary without end

// BuscarPathProgramaArreglo's path of one program code (server_methods.h).
std::string programPath(sqlite3* db, StatementCache& statements, const std::string& code) {
    // Stands in for the provider name in errors, since a method call arrives without one.
    constexpr const char* kMethodProvider = "BuscarPathProgramaArreglo";
    StatementUse use(
        statements.statement("SELECT PAT_PROG FROM GN_PPROG WHERE COD_PROG = ?", kMethodProvider));
    // The Value is a temporary that ends with this line, so it is bound with bindValue, which
    // copies, and not with bindKeptValue.
    bindValue(use.get(), 1, Value(code));
    const int rc = sqlite3_step(use.get());
    checkSqlite(rc, db, kMethodProvider);
    // An unknown code and a null path both give an empty string, so the caller cannot tell them
    // apart.
    if (rc != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return text ? trim(text) : std::string();
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path)
    : path_(path), db_(openDatabaseFile(path)), changeShapes_(sqliteChangeShapes()) {
    // A constructor that throws gets no destructor call, so the handle is closed here. The file is
    // claimed only after the layout check, and a refused file stays unclaimed.
    try {
        checkSqliteLayout(db_, path);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
    statements_ = std::make_unique<StatementCache>(db_);
    claimDatabaseFile(path_);  // no other code of the process opens it (database_files.h)
}

SqliteConnection::~SqliteConnection() {
    // The statements go before the connection, because sqlite3_close_v2 keeps a connection alive
    // while a statement on it is not finalized. The claim on the file is released last, once the
    // handle is closed.
    statements_.reset();
    sqlite3_close_v2(db_);  // an open transaction is rolled back
    releaseDatabaseFile(path_);
}

// Returns the table's name as the schema spells it, or an empty string when no table has that
// name. A view gives an empty string too, having no row identity, and its query is then planned as
// read-only.
std::string SqliteConnection::tableAsDeclared(const std::string& table) {
    StatementUse use(statements_->statement(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {}));
    bindValue(use.get(), 1, Value(table));
    if (sqlite3_step(use.get()) != SQLITE_ROW) return {};
    return reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
}

// The reference stays valid until a later planFor empties the cache, so callers must not keep it
// across another call with a new text.
SqliteConnection::QueryPlan& SqliteConnection::planFor(const std::string& sql) {
    if (auto found = plans_.find(sql); found != plans_.end()) return found->second;
    // The whole map is dropped when a new text arrives with 512 plans held; dropped plans are
    // simply made again on their next use.
    if (plans_.size() >= kMaxPlans) plans_.clear();
    QueryPlan plan;
    plan.runText = adaptSql(sql);
    plan.rowLock = isRowLockRead(sql);
    // The adapted text is the one analysed, because fromOffset must be an offset into the text
    // that withRowIdColumn then extends. For a table declared CLIENTES, a SELECT on clientes gets
    // updateTable "CLIENTES" and _rowid_ as its last column.
    if (auto select = findUpdatableSelect(plan.runText)) {
        plan.updateTable = tableAsDeclared(select->table);
        if (!plan.updateTable.empty()) plan.runText = withRowIdColumn(plan.runText, *select);
    }
    return plans_.emplace(sql, std::move(plan)).first->second;
}

ResultSet SqliteConnection::open(const std::string& provider, const std::string& sql,
                                 const std::vector<Param>& params) {
    ResultSet result;
    openInto(provider, sql, params, result);
    return result;
}

void SqliteConnection::openInto(const std::string& provider, const std::string& sql,
                                const std::vector<Param>& params, ResultSet& into) {
    QueryPlan& plan = planFor(sql);
    // The provider is checked again only when it differs from the last one that ran this plan.
    if (plan.knownProvider != provider) {
        requireProvider(provider);
        plan.knownProvider = provider;
    }
    StatementUse use(statements_->statement(plan.runText, provider));
    const bool withRowId = !plan.updateTable.empty();
    // The added row identity is not a result column: with 5 columns in the statement, 4 are
    // results and index 4 holds the identity.
    const int resultColumns = sqlite3_column_count(use.get()) - (withRowId ? 1 : 0);
    // A count that differs from the remembered one, as SELECT * can give after the table gains a
    // column, has the names and types read again.
    if (!plan.columnsKnown || plan.declared.size() != static_cast<std::size_t>(resultColumns)) {
        plan.declared = declaredColumns(use.get(), resultColumns);
        plan.named = namedColumns(use.get(), plan.declared);
        plan.columnsKnown = true;
    }
    if (!plan.markersKnown) {
        plan.markers = markerNames(use.get());
        plan.markersKnown = true;
    }
    bindParams(use.get(), plan.markers, params, true);  // `params` outlive `use`
    collectRows(use.get(), plan.declared, withRowId ? static_cast<int>(plan.declared.size()) : -1,
                provider, into, &plan.named);
    // Set even when empty, because collectRows leaves it alone and `into` may still carry the
    // table of another query.
    into.updateTable = plan.updateTable;
}

std::unique_ptr<RowCursor> SqliteConnection::openCursor(const std::string& provider,
                                                        const std::string& sql,
                                                        const std::vector<Param>& params) {
    // SqliteCursor is given the file's path and not this connection, while rows this transaction
    // has not committed can be read only through db_.
    if (inTransaction()) return Connection::openCursor(provider, sql, params);
    requireProvider(provider);
    const QueryPlan& plan = planFor(sql);
    if (plan.updateTable.empty()) return Connection::openCursor(provider, sql, params);
    // Pages in the key's order: the primary key's columns, else the row identity.
    const TableSchema& table = layouts_.of(db_, *statements_, plan.updateTable, provider);
    std::vector<std::string> keyExpressions;
    for (const std::string& column : table.key) keyExpressions.push_back(quoteIdentifier(column));
    if (keyExpressions.empty()) keyExpressions.emplace_back("_rowid_");
    // Analysed anew because the added identity column has moved the FROM, so the offset found in
    // planFor no longer fits runText.
    const auto select = findUpdatableSelect(plan.runText);
    auto texts = select ? keyPageTexts(plan.runText, *select, keyExpressions, SqliteCursor::marker)
                        : std::nullopt;
    if (!texts) return Connection::openCursor(provider, sql, params);
    // table.key is empty when the pages follow _rowid_ instead of a primary key.
    return std::make_unique<SqliteCursor>(path_, provider, std::move(*texts), table.key,
                                          plan.updateTable, params);
}

ApplyResult SqliteConnection::apply(const std::string& provider, const Change& change) {
    requireProvider(provider);
    refuseWhenReadOnly();
    // With the hold still open, the change would become a savepoint inside it and stay uncommitted
    // until the hold ended.
    endReadHold();
    return applyChange(db_, *statements_, layouts_, changeShapes_, change, provider);
}

std::vector<std::int64_t> SqliteConnection::insertAll(const std::string& provider,
                                                      const NewRows& rows, std::size_t* refusedAt) {
    requireProvider(provider);
    refuseWhenReadOnly();
    // Past this line the caller's transaction is open, which rules out a read hold, so there is
    // none to end.
    if (!inTransaction()) return Connection::insertAll(provider, rows, refusedAt);  // refused
    return insertRows(db_, *statements_, layouts_, changeShapes_, rows, provider, refusedAt);
}

int SqliteConnection::execute(const std::string& provider, const std::string& sql,
                              const std::vector<Param>& params) {
    requireProvider(provider);
    const QueryPlan& plan = planFor(sql);
    // Prepared before the row lock returns early, so a faulty text is still refused.
    StatementUse use(statements_->statement(plan.runText, provider));
    // A row lock inside this connection's write transaction: the transaction already holds
    // the file's one write lock, so the read has nothing left to do (its text is checked).
    if (plan.rowLock && inTransaction()) return 0;
    if (!sqlite3_stmt_readonly(use.get())) {
        refuseWhenReadOnly();
        endReadHold();
    }
    bindParams(use.get(), params, true);  // `params` outlive `use`
    int rc;
    // Any rows are discarded, but the statement must be stepped to its end to finish its work.
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {}
    checkSqlite(rc, db_, provider);
    // sqlite3_changes keeps the count of the last write, so a read answers 0 instead of that old
    // number.
    return sqlite3_stmt_readonly(use.get()) ? 0 : sqlite3_changes(db_);
}

Value SqliteConnection::call(const std::string& method, const std::vector<Value>& args) {
    const ServerMethodBackend backend{
        [] { return DateTime::now(); },
        [this](const std::string& code) { return programPath(db_, *statements_, code); }};
    return callServerMethod(backend, method, args);
}

void SqliteConnection::beginTransaction() {
    if (inTransaction()) throw Error("Ya hay una transacción abierta en esta conexión");
    refuseWhenReadOnly();
    endReadHold();
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not at
    // the first change. SQLite refuses a BEGIN inside an open transaction, hence the hold is ended
    // first.
    runPrepared(db_, *statements_, "BEGIN IMMEDIATE");
}

void SqliteConnection::commit() {
    // A read hold does not count as a transaction here: the call raises and the hold stays open.
    if (!inTransaction()) throw Error("No hay una transacción abierta en esta conexión");
    runPrepared(db_, *statements_, "COMMIT");
}

void SqliteConnection::rollback() {
    if (!inTransaction()) throw Error("No hay una transacción abierta en esta conexión");
    runPrepared(db_, *statements_, "ROLLBACK");
}

bool SqliteConnection::inTransaction() const {
    // Autocommit is off during a read hold too, so the flag is needed to report only the caller's
    // own transaction.
    return sqlite3_get_autocommit(db_) == 0 && !readHold_;
}

void SqliteConnection::holdReads() {
    if (readHold_ || sqlite3_get_autocommit(db_) == 0) return;
    // A plain BEGIN takes no lock by itself; the first read after it does, and from then on the
    // reads see one state of the file.
    StatementUse begin(statements_->statement("BEGIN", {}));
    checkSqlite(sqlite3_step(begin.get()), db_, {});
    readHold_ = true;
}

void SqliteConnection::releaseReads() {
    endReadHold();
}

void SqliteConnection::endReadHold() {
    if (!readHold_) return;
    readHold_ = false;
    // The transaction may already have ended, and COMMIT without one is an error in SQLite.
    if (sqlite3_get_autocommit(db_) != 0) return;
    StatementUse commit(statements_->statement("COMMIT", {}));
    checkSqlite(sqlite3_step(commit.get()), db_, {});
}

bool SqliteConnection::readOnly() const {
    // sqlite3_db_readonly answers 1 for read-only, 0 for writable and -1 for an unknown database
    // name, so the comparison is with 1.
    return sqlite3_db_readonly(db_, "main") == 1;
}

void SqliteConnection::refuseWhenReadOnly() const {
    if (readOnly()) throw Error(readOnlyRefusal());
}

}  // namespace zd::server

#pragma once
// The embedded backend's Connection (see connection.h for the contracts it meets): one
// SQLite handle, owned, with its prepared statements and the analysis of each query text
// kept for reuse. One connection serves one thread at a time; two workstations use two
// connections on the same file.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include "platform/connection/connection.h"
#include "server/sql/change_shapes.h"
#include "server/sql/declared_type.h"
#include "server/sqlite/sqlite_table_schema.h"
#include "server/sqlite/statement_cache.h"

namespace zd::server {

class SqliteConnection final : public Connection {
public:
    // Throws zd::Error: see openDatabaseFile, and checkSqliteLayout (an older layout is
    // brought up here, a layout that does not fit is refused).
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    ResultSet open(const std::string& provider, const std::string& sql,
                   const std::vector<Param>& params) override;
    // Rows, identities and column descriptions read into the storage `into` already has.
    void openInto(const std::string& provider, const std::string& sql,
                  const std::vector<Param>& params, ResultSet& into) override;
    // Packets read on a handle of the cursor's own (sqlite_cursor.h); inside a transaction
    // of this connection, whose changes only this handle sees, the whole open at once.
    std::unique_ptr<RowCursor> openCursor(const std::string& provider, const std::string& sql,
                                          const std::vector<Param>& params) override;
    ApplyResult apply(const std::string& provider, const Change& change) override;
    // One savepoint for all the rows; rows with their nulls alike share one statement.
    std::vector<std::int64_t> insertAll(const std::string& provider, const NewRows& rows,
                                        std::size_t* refusedAt = nullptr) override;
    // A row-locking read (a SELECT … FOR UPDATE) inside a transaction of this connection is
    // compiled and not run: the write transaction already holds the file's write lock.
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<Param>& params) override;
    Value call(const std::string& method, const std::vector<Value>& args) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    bool readOnly() const override;
    // One deferred read transaction (BEGIN) until releaseReads: the file's read lock is taken
    // once for the reads held together instead of once per statement.
    void holdReads() override;
    void releaseReads() override;

private:
    void refuseWhenReadOnly() const;
    void endReadHold();  // before a write or a transaction of the client's
    bool readHold_ = false;
    // What a query text becomes on this backend, worked out once per text.
    struct QueryPlan {
        std::string runText;      // adapted, with the row identity appended when updatable
        std::string updateTable;  // empty when the rows cannot be applied
        bool rowLock = false;     // a read that only locks its rows (FOR UPDATE, dropped)
        bool columnsKnown = false;
        bool markersKnown = false;
        std::vector<std::string> markers;    // the parameter markers' names (markerNames)
        std::vector<DeclaredType> declared;  // result columns, without the row identity
        std::vector<Column> named;           // their names and declared types
        std::string knownProvider;           // the last provider it was opened for (accepted)
    };
    QueryPlan& planFor(const std::string& sql);
    std::string tableAsDeclared(const std::string& table);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> statements_;
    std::unordered_map<std::string, QueryPlan> plans_;
    TableLayouts layouts_;  // of the tables changes are applied to
    ChangeShapes changeShapes_;
};

}  // namespace zd::server

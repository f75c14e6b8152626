#pragma once
// The one door to the application server, as its clients see it. This header is the whole
// contract: it needs only platform/core, so the client side (platform/db and up) never links
// the server; the backends that implement it are opened through server/backends.h.
//
// The one door to the application server. Clients (the client-dataset framework) send
// SQL texts with parameters to named providers and receive rows; saved and deleted rows go
// back as changes. Backends sit behind it; clients never see which one.
//
// Contracts:
// - open/execute run the text as written; dialect differences are adapted by the server.
//   Parameters are matched to the ":name" markers of the text by name, case-insensitively;
//   one name used at several places is one value. A marker without a parameter binds null.
// - Fixed-width text columns (CHAR(n)) compare without regard to trailing blanks and are
//   returned blank-padded to their width. Date-times travel as Value::DateTime.
// - open returns, for a query on one table, that table as updateTable and each row's
//   identity (rowIds); apply uses them to touch exactly the fetched row. Queries with
//   joins, aggregates, GROUP BY or DISTINCT have no updateTable and cannot be applied.
// - apply refuses, with a Spanish zd::Error and no change, an update or delete whose row
//   was changed or removed since it was read (every original value is checked). Each apply
//   is one transaction (a savepoint inside an explicit transaction).
// - Nothing is cached: every open reads the database afresh.
// - Every error is a zd::Error with a Spanish message.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/data_type.h"
#include "platform/core/value.h"

namespace zd::server {

struct Param {
    std::string name;  // without the colon
    DataType type = DataType::Unknown;
    Value value;
};

struct Column {
    std::string name;
    DataType type = DataType::Unknown;
    int width = 0;  // characters, for text columns; 0 otherwise
};

struct ResultSet {
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;  // rows[i][j] is column j of row i
    std::string updateTable;               // empty when the rows cannot be applied
    std::vector<std::int64_t> rowIds;      // one per row when updateTable is set
};

struct FieldChange {
    std::string name;  // column name
    DataType type = DataType::Unknown;
    Value original;  // as read (ignored for inserts)
    Value current;   // as to be stored (ignored for deletes)
    bool changed = false;
    bool inKey = false;
};

struct Change {
    enum class Kind { Insert, Update, Delete };
    Kind kind = Kind::Update;
    std::string table;       // the updateTable of the open that fetched the row
    std::int64_t rowId = 0;  // for updates and deletes
    std::vector<FieldChange> fields;
};

struct ApplyResult {
    int rowsAffected = 0;
    std::int64_t rowId = 0;  // the identity of an inserted row (else the one given)
};

// The rows of one open, read a packet at a time (Connection::openCursor). All packets come
// from one consistent view of the data, taken when the cursor was opened.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Adds up to maxRows further rows (and their rowIds) to `into`; the first call also sets
    // its columns and updateTable. Returns false once no rows are left.
    virtual bool fetch(std::size_t maxRows, ResultSet& into) = 0;
    // How many rows the open gives in all, those already fetched included.
    virtual std::size_t total() = 0;
};

class Connection {
public:
    virtual ~Connection() = default;

    // The rows of open(provider, sql, params) in packets. A backend that cannot keep a
    // cursor gets this default: the whole open at once, handed out in packets.
    virtual std::unique_ptr<RowCursor> openCursor(const std::string& provider,
                                                  const std::string& sql,
                                                  const std::vector<Param>& params);

    virtual ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<Param>& params) = 0;
    virtual ApplyResult apply(const std::string& provider, const Change& change) = 0;
    // Runs a text that returns no rows; returns the rows affected.
    virtual int execute(const std::string& provider, const std::string& sql,
                        const std::vector<Param>& params) = 0;
    // Late-bound server methods: "BuscarFechaServidor" () → DateTime of the server clock;
    // "BuscarPathProgramaArreglo" (module codes as comma text, credentials text, user type,
    // user code) → the program paths as comma text, in the order of the codes.
    virtual Value call(const std::string& method, const std::vector<Value>& args) = 0;

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // True when the database is open for reading only: every apply, writing execute and
    // transaction is then refused before anything is attempted, with readOnlyRefusal().
    virtual bool readOnly() const { return false; }
};

namespace detail {

// The default cursor: every row read at once, handed out in packets.
class ReadAllCursor final : public RowCursor {
public:
    explicit ReadAllCursor(ResultSet rows) : rows_(std::move(rows)) {}
    bool fetch(std::size_t maxRows, ResultSet& into) override {
        if (!started_) {
            into.columns = rows_.columns;
            into.updateTable = rows_.updateTable;
            started_ = true;
        }
        const bool ids = rows_.rowIds.size() == rows_.rows.size();
        for (; next_ < rows_.rows.size() && maxRows > 0; ++next_, --maxRows) {
            into.rows.push_back(std::move(rows_.rows[next_]));
            if (ids) into.rowIds.push_back(rows_.rowIds[next_]);
        }
        return next_ < rows_.rows.size();
    }
    std::size_t total() override { return rows_.rows.size(); }

private:
    ResultSet rows_;
    std::size_t next_ = 0;
    bool started_ = false;
};

}  // namespace detail

inline std::unique_ptr<RowCursor> Connection::openCursor(const std::string& provider,
                                                         const std::string& sql,
                                                         const std::vector<Param>& params) {
    return std::make_unique<detail::ReadAllCursor>(open(provider, sql, params));
}

}  // namespace zd::server

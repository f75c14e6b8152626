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
//   is one transaction (a savepoint inside an explicit transaction). Where the database
//   itself rewrites a row it stores (a trigger), apply returns the row as stored.
// - Nothing is cached: every open reads the database afresh.
// - Every error is a zd::Error with a Spanish message.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/data_type.h"
#include "platform/core/error.h"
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
    friend bool operator==(const Column&, const Column&) = default;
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

// New rows of one table (Connection::insertAll): the columns once (name and type), then the
// values of each row, one per column in their order.
struct NewRows {
    std::string table;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

struct ApplyResult {
    int rowsAffected = 0;
    std::int64_t rowId = 0;  // the identity of an inserted row (else the one given)
    // After an insert or update of a table whose triggers may rewrite the row: the row as the
    // database stored it, read back in the apply's own transaction, one value per field of
    // the change in its order. Empty otherwise.
    std::vector<Value> stored;
};

// The rows of one open, read a packet at a time (Connection::openCursor). All packets, the
// count and every search come from one consistent view of the data, taken when the cursor was
// opened, and give the rows in one order: a position is a row's place in it (0-based).
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Adds up to maxRows further rows (and their rowIds) to `into`, after the last row this
    // call gave; the first call also sets its columns and updateTable. Returns false once no
    // rows are left.
    virtual bool fetch(std::size_t maxRows, ResultSet& into) = 0;
    // Adds up to maxRows rows from position `from` on (those before it are not read out), the
    // columns and updateTable too when `into` has no columns yet. Returns false when no rows
    // are left after those added.
    virtual bool fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) = 0;
    // The position of the first row in [from, to) for which `matches` holds, given the values of
    // result columns `columns` of that row (in that order; typed as fetch types them); nothing
    // else of the rows passed is read out. Nullopt when no row matches.
    using RowMatch = std::function<bool(const std::vector<Value>&)>;
    virtual std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                            const std::vector<std::size_t>& columns,
                                            const RowMatch& matches) = 0;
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
    // The same rows into `into`, in place of all it held: a caller that opens again and again
    // (a dataset reopened with other parameters) keeps one ResultSet, whose storage a
    // backend may reuse. The default assigns open's result.
    virtual void openInto(const std::string& provider, const std::string& sql,
                          const std::vector<Param>& params, ResultSet& into) {
        into = open(provider, sql, params);
    }
    virtual ApplyResult apply(const std::string& provider, const Change& change) = 0;
    // New rows of one table as one request (a batch of inserts), inside the caller's open
    // transaction (refused before anything is sent when none is open): each row stored in
    // order as apply stores the insert of it, its null values left out; returns each row's
    // identity. A refusal raises its error, and `refusedAt` (when given) gets the index of
    // the row refused; what the rows before it stored is the caller's to roll back. The
    // default applies the inserts one by one; a backend may store rows with their nulls in
    // the same columns through one statement.
    virtual std::vector<std::int64_t> insertAll(const std::string& provider, const NewRows& rows,
                                                std::size_t* refusedAt = nullptr);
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

    // Reads that belong together (platform/db/shared_reads.h): until releaseReads, the opens
    // share one read transaction where a backend pays for each one otherwise (the embedded
    // backend's locks), and so see one view of the data. Not a transaction of the client's:
    // inTransaction stays false, and an apply, a writing execute or beginTransaction ends the
    // hold first, so writes are never held up or refused by it. Inside the client's own
    // transaction, and on backends without such a cost, both do nothing.
    virtual void holdReads() {}
    virtual void releaseReads() {}
};

namespace detail {

// The default cursor: every row read at once, handed out in packets.
class ReadAllCursor final : public RowCursor {
public:
    explicit ReadAllCursor(ResultSet rows) : rows_(std::move(rows)) {}
    bool fetch(std::size_t maxRows, ResultSet& into) override {
        const bool more = fetchAt(next_, maxRows, into);
        next_ = std::min(next_ + maxRows, rows_.rows.size());
        return more;
    }
    bool fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) override {
        if (into.columns.empty()) {
            into.columns = rows_.columns;
            into.updateTable = rows_.updateTable;
        }
        const bool ids = rows_.rowIds.size() == rows_.rows.size();
        std::size_t row = from;
        for (; row < rows_.rows.size() && maxRows > 0; ++row, --maxRows) {
            into.rows.push_back(rows_.rows[row]);
            if (ids) into.rowIds.push_back(rows_.rowIds[row]);
        }
        return row < rows_.rows.size();
    }
    std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                    const std::vector<std::size_t>& columns,
                                    const RowMatch& matches) override {
        std::vector<Value> values(columns.size());
        for (std::size_t row = from; row < std::min(to, rows_.rows.size()); ++row) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                values[k] = rows_.rows[row].at(columns[k]);
            if (matches(values)) return row;
        }
        return std::nullopt;
    }
    std::size_t total() override { return rows_.rows.size(); }

private:
    ResultSet rows_;
    std::size_t next_ = 0;
};

}  // namespace detail

inline std::vector<std::int64_t> Connection::insertAll(const std::string& provider,
                                                       const NewRows& rows,
                                                       std::size_t* refusedAt) {
    if (!inTransaction())
        throw Error("Para guardar varios registros juntos debe haber una transacción abierta.");
    std::vector<std::int64_t> ids;
    ids.reserve(rows.rows.size());
    Change insert;
    insert.kind = Change::Kind::Insert;
    insert.table = rows.table;
    for (const Column& column : rows.columns)
        insert.fields.push_back({column.name, column.type, {}, {}, true, false});
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        for (std::size_t c = 0; c < insert.fields.size(); ++c)
            insert.fields[c].current = rows.rows[i].at(c);
        try {
            ids.push_back(apply(provider, insert).rowId);
        } catch (...) {
            if (refusedAt) *refusedAt = i;
            throw;
        }
    }
    return ids;
}

inline std::unique_ptr<RowCursor> Connection::openCursor(const std::string& provider,
                                                         const std::string& sql,
                                                         const std::vector<Param>& params) {
    return std::make_unique<detail::ReadAllCursor>(open(provider, sql, params));
}

}  // namespace zd::server

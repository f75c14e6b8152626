#pragma once
// The embedded backend's RowCursor: the rows of one open read a packet at a time on a read
// handle of its own, inside one read transaction, so that every packet and the count come
// from the same view of the data and the connection's own writes and transactions are never
// held up by a cursor left open. Reading from an earlier position runs the same statement
// again in the same transaction, so it gives the same rows in the same order; rows passed on
// the way are stepped over, never read out. The transaction ends when the last row has been
// read in order from the first, or when the cursor goes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/connection/connection.h"
#include "server/sql/declared_type.h"

namespace zd::server {

class SqliteCursor final : public RowCursor {
public:
    // runText is the adapted text (with the row identity as its last column when
    // updateTable is set). Throws zd::Error naming the provider when it cannot run.
    SqliteCursor(const std::string& path, std::string provider, std::string runText,
                 std::string updateTable, const std::vector<Param>& params);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    bool fetch(std::size_t maxRows, ResultSet& into) override;
    bool fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) override;
    std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                    const std::vector<std::size_t>& columns,
                                    const RowMatch& matches) override;
    std::size_t total() override;

private:
    // Puts the statement before the row at `position`; false when the rows end before it.
    bool seek(std::size_t position);
    bool step();    // the next row; false at the end
    void finish();  // every row read in order: statement and read transaction end

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string provider_, runText_, updateTable_;
    std::vector<Param> params_;
    std::vector<DeclaredType> declared_;
    std::size_t fetchedInOrder_ = 0;  // rows fetch() has given
    std::size_t position_ = 0;        // of the row the next step reads
    bool atEnd_ = false;              // the statement has given its last row
    bool jumped_ = false;             // a row was read out of order: the end is no finish
    std::size_t total_ = 0;
    bool totalKnown_ = false;
};

}  // namespace zd::server

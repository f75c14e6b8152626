#pragma once
// The embedded backend's RowCursor: the rows of one open read a packet at a time on a read
// handle of its own, inside one read transaction, so that every packet and the count come
// from the same view of the data and the connection's own writes and transactions are never
// held up by a cursor left open. The transaction ends when the last row has been read or the
// cursor goes.
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/connection/connection.h"
#include "server/declared_type.h"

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
    std::size_t total() override;

private:
    void finish();  // the last row read: statement and read transaction end

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string provider_, runText_, updateTable_;
    std::vector<Param> params_;
    std::vector<DeclaredType> declared_;
    std::size_t fetched_ = 0;
    std::size_t total_ = 0;
    bool totalKnown_ = false;
    bool started_ = false;
};

}  // namespace zd::server

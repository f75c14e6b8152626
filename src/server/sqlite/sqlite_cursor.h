#pragma once
// The embedded backend's RowCursor: the rows of one open read a packet at a time in the order
// of the table's key (server/sql/key_paged_cursor.h), each packet one statement on a read
// handle of the cursor's own, run to its end and reset at once. No read transaction stays
// open between packets, so the write-ahead log can be checkpointed while a grid is open, and
// the connection's own writes and transactions are never held up by the cursor.
#include <array>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "server/sql/key_paged_cursor.h"
#include "server/sql/key_pages.h"

namespace zd::server {

class SqliteCursor final : public KeyPagedCursor {
public:
    // `texts` read the adapted text (with the row identity as its last column when
    // updateTable is set); keyColumns as KeyPagedCursor takes them. Throws zd::Error when the
    // file cannot be opened.
    SqliteCursor(const std::string& path, std::string provider, KeyPageTexts texts,
                 std::vector<std::string> keyColumns, std::string updateTable,
                 std::vector<Param> params);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    // The markers of the page texts for this backend.
    static std::string marker(const std::string& name, std::size_t place);

private:
    ResultSet readPage(const Page& page) override;
    std::size_t countRows() override;
    // The statement of a text, prepared on first use and kept.
    sqlite3_stmt* statement(const PageText& text, std::size_t slot);

    sqlite3* db_ = nullptr;
    std::string provider_;
    KeyPageTexts texts_;
    std::string updateTable_;
    std::vector<Param> params_;
    std::array<sqlite3_stmt*, 4> statements_{};  // by Page::From, then the count
};

}  // namespace zd::server

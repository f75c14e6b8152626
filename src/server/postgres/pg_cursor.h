#pragma once
// The PostgreSQL backend's RowCursor: the rows of one open read a packet at a time in the
// order of the table's key (server/sql/key_paged_cursor.h), each packet one prepared
// statement on the connection's own session. No server cursor, snapshot or transaction is
// held between packets, so opening a grid costs the same whatever the size of the table and
// the server never keeps a copy of the rows. A packet read inside one of the connection's
// transactions is read in it.
//
// When the connection went first there is nothing to read from: a fetch then fails with a
// Spanish message; a connection lost and made again serves the next packet.
#include <memory>
#include <string>
#include <vector>

#include "server/postgres/pg_session.h"
#include "server/sql/key_paged_cursor.h"
#include "server/sql/key_pages.h"

namespace zd::server {

class PgCursor final : public KeyPagedCursor {
public:
    // `texts` read the adapted text, whose own "$n" markers are named by textParameters;
    // keyColumns as KeyPagedCursor takes them; updateTable empty when the rows cannot be
    // applied (else their last field is the row identity).
    PgCursor(std::weak_ptr<PgSession> session, std::string provider, KeyPageTexts texts,
             std::vector<std::string> textParameters, std::vector<std::string> keyColumns,
             std::string updateTable, std::vector<Param> params);

private:
    PgSession& session() const;  // Spanish error once the connection is gone
    PgResult run(const PageText& text, std::vector<Param> params);
    ResultSet readPage(const Page& page) override;
    std::size_t countRows() override;

    std::weak_ptr<PgSession> session_;
    std::string provider_;
    KeyPageTexts texts_;
    std::vector<std::string> textParameters_;
    std::string updateTable_;
    std::vector<Param> params_;
};

}  // namespace zd::server

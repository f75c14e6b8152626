#pragma once
// The PostgreSQL backend's RowCursor: a scrollable server cursor held across transactions
// (DECLARE … SCROLL CURSOR WITH HOLD) on the connection's own session. The server keeps the
// rows of the open as they were when it was declared and hands them out a packet at a time
// (MOVE ABSOLUTE, then FETCH FORWARD n, in one request), so the client holds only the rows it
// asked for, whatever the size of the open; the count is the server's (MOVE FORWARD ALL).
// Being held, the cursor serves between and inside the connection's own transactions. A
// search reads the rows of its range a packet at a time and keeps none.
//
// The cursor is closed when it goes; when the connection went first, or was lost (the server
// dropped its cursors then), there is nothing to close, and a fetch of a lost cursor fails
// with the server's error.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "server/postgres/pg_session.h"

namespace zd::server {

class PgCursor final : public RowCursor {
public:
    // `name` is the declared cursor's; updateTable empty when its rows cannot be applied (else
    // its last field is the row identity).
    PgCursor(std::weak_ptr<PgSession> session, std::string name, std::string provider,
             std::string updateTable);
    ~PgCursor() override;
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;

    bool fetch(std::size_t maxRows, ResultSet& into) override;
    bool fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) override;
    std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                    const std::vector<std::size_t>& columns,
                                    const RowMatch& matches) override;
    std::size_t total() override;

private:
    PgSession& session() const;  // Spanish error once the connection is gone
    ResultSet rowsAt(std::size_t from, std::size_t count);

    std::weak_ptr<PgSession> session_;
    std::string name_, provider_, updateTable_;
    std::size_t fetchedInOrder_ = 0;  // rows fetch() has given
    std::optional<std::size_t> total_;
};

}  // namespace zd::server

#include "server/postgres/pg_cursor.h"

#include <cstdlib>

#include "platform/core/error.h"
#include "server/postgres/pg_result_rows.h"

namespace zd::server {

namespace {

constexpr std::size_t kSearchPacket = 1000;  // rows read per request while searching

}  // namespace

PgCursor::PgCursor(std::weak_ptr<PgSession> session, std::string name, std::string provider,
                   std::string updateTable)
    : session_(std::move(session)),
      name_(std::move(name)),
      provider_(std::move(provider)),
      updateTable_(std::move(updateTable)) {}

PgCursor::~PgCursor() {
    const std::shared_ptr<PgSession> session = session_.lock();
    if (!session || PQstatus(session->raw()) != CONNECTION_OK) return;
    const std::string close = "CLOSE " + name_;
    PQclear(PQexec(session->raw(), close.c_str()));  // a cursor already gone is no failure
}

PgSession& PgCursor::session() const {
    const std::shared_ptr<PgSession> session = session_.lock();
    if (!session) throw Error("La conexión de esta consulta ya se cerró; vuelva a consultar.");
    return *session;  // the connection owns it; it lives while the connection does
}

ResultSet PgCursor::rowsAt(std::size_t from, std::size_t count) {
    const std::string text = "MOVE ABSOLUTE " + std::to_string(from) + " IN " + name_ +
                             "; FETCH FORWARD " + std::to_string(count) + " FROM " + name_;
    ResultSet rows = collectPgRows(session().exec(text.c_str(), provider_), !updateTable_.empty());
    rows.updateTable = updateTable_;
    return rows;
}

bool PgCursor::fetch(std::size_t maxRows, ResultSet& into) {
    const std::size_t before = into.rows.size();
    const bool more = fetchAt(fetchedInOrder_, maxRows, into);
    fetchedInOrder_ += into.rows.size() - before;
    return more;
}

bool PgCursor::fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) {
    ResultSet rows = rowsAt(from, maxRows);
    if (into.columns.empty()) {
        into.columns = std::move(rows.columns);
        into.updateTable = updateTable_;
    }
    const std::size_t got = rows.rows.size();
    for (auto& row : rows.rows) into.rows.push_back(std::move(row));
    into.rowIds.insert(into.rowIds.end(), rows.rowIds.begin(), rows.rowIds.end());
    if (got < maxRows) total_ = from + got;
    return got == maxRows && (!total_ || from + got < *total_);
}

std::optional<std::size_t> PgCursor::find(std::size_t from, std::size_t to,
                                          const std::vector<std::size_t>& columns,
                                          const RowMatch& matches) {
    std::vector<Value> values(columns.size());
    for (std::size_t start = from; start < to; start += kSearchPacket) {
        const ResultSet rows = rowsAt(start, std::min(kSearchPacket, to - start));
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                values[k] = rows.rows[r].at(columns[k]);
            if (matches(values)) return start + r;
        }
        if (rows.rows.size() < std::min(kSearchPacket, to - start)) break;
    }
    return std::nullopt;
}

std::size_t PgCursor::total() {
    if (!total_) {
        const std::string text = "MOVE ABSOLUTE 0 IN " + name_ + "; MOVE FORWARD ALL IN " + name_;
        const PgResult moved = session().exec(text.c_str(), provider_);
        total_ = static_cast<std::size_t>(std::strtoull(PQcmdTuples(moved.get()), nullptr, 10));
    }
    return *total_;
}

}  // namespace zd::server

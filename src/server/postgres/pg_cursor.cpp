/*
 * Serves the pages KeyPagedCursor asks for, each as a separate statement on the connection's
 * session. readPage picks the text for the page's starting point and gathers its parameters by
 * name; run then prepares the text and binds them. The session is held weakly and looked up for
 * each statement, so a cursor left behind by its connection fails with a message.
 */
#include "server/postgres/pg_cursor.h"

#include <cstdlib>

#include "platform/core/error.h"
#include "server/postgres/pg_connection.h"
#include "server/postgres/pg_result_rows.h"

namespace zd::server {

namespace {

Param sized(const char* name, std::size_t count) {
    return Param{name, DataType::LargeInt, Value(static_cast<std::int64_t>(count))};
}

}  // namespace

// The base class is initialized first, so seeksByKey is read before texts is moved into its
// member.
PgCursor::PgCursor(std::weak_ptr<PgSession> session, std::string provider, KeyPageTexts texts,
                   std::vector<std::string> textParameters, std::vector<std::string> keyColumns,
                   std::string updateTable, std::vector<Param> params)
    : KeyPagedCursor(std::move(keyColumns), texts.seeksByKey),
      session_(std::move(session)),
      provider_(std::move(provider)),
      texts_(std::move(texts)),
      textParameters_(std::move(textParameters)),
      updateTable_(std::move(updateTable)),
      params_(std::move(params)) {}

PgSession& PgCursor::session() const {
    const std::shared_ptr<PgSession> session = session_.lock();
    if (!session) throw Error("La conexión de esta consulta ya se cerró; vuelva a consultar.");
    return *session;  // the connection owns it; it lives while the connection does
}

// The names must follow the "$n" numbering: the query's own first, then the page's.
PgResult PgCursor::run(const PageText& text, std::vector<Param> params) {
    std::vector<std::string> names = textParameters_;
    names.insert(names.end(), text.parameters.begin(), text.parameters.end());
    PgSession& pg = session();
    pg.ensureConnected();
    const auto& prepared = pg.prepare(text.text, static_cast<int>(names.size()), provider_);
    return pg.run(prepared, PgConnection::bindByName(prepared, names, params), provider_);
}

ResultSet PgCursor::readPage(const Page& page) {
    const PageText& text = page.from == From::Start      ? texts_.fromStart
                           : page.from == From::AfterKey ? texts_.afterKey
                                                         : texts_.fromEnd;
    std::vector<Param> params = params_;
    // A key of two values adds zd_key1 and zd_key2; an empty key adds none. The Unknown type does
    // no harm, as binding uses the type the server inferred.
    for (std::size_t k = 0; k < page.key.size(); ++k)
        params.push_back(Param{"zd_key" + std::to_string(k + 1), DataType::Unknown, page.key[k]});
    // Both are added for every page, since bindByName ignores parameters that the text does not
    // name.
    params.push_back(sized("zd_limit", page.limit));
    params.push_back(sized("zd_offset", page.offset));
    ResultSet rows = collectPgRows(run(text, std::move(params)), !updateTable_.empty());
    rows.updateTable = updateTable_;
    return rows;
}

std::size_t PgCursor::countRows() {
    const PgResult counted = run(texts_.count, params_);
    return static_cast<std::size_t>(std::strtoull(PQgetvalue(counted.get(), 0, 0), nullptr, 10));
}

}  // namespace zd::server

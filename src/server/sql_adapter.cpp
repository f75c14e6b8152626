#include "server/sql_adapter.h"

#include "server/sql_tokens.h"

namespace zd::server {

namespace {

// Inserts "FROM " before the table of a DELETE that omits it.
std::string addDeleteFrom(std::string_view sql, const std::vector<SqlToken>& tokens) {
    if (tokens.size() < 2 || !isKeyword(tokens[0], "DELETE") || isKeyword(tokens[1], "FROM"))
        return std::string(sql);
    const std::size_t at = tokens[1].offset;
    std::string out;
    out.reserve(sql.size() + 5);
    out.append(sql.substr(0, at)).append("FROM ").append(sql.substr(at));
    return out;
}

}  // namespace

std::string adaptSql(std::string_view sql) {
    return addDeleteFrom(sql, tokenizeSql(sql));
}

}  // namespace zd::server

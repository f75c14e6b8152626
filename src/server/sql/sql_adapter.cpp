/*
 * Rewrites SQL texts for a backend by collecting edits from the tokens and applying them in one
 * pass. Since edits come from tokens, literals and comments pass through untouched. adaptSql and
 * isRowLockRead share the test for a trailing FOR UPDATE, while adaptSqlForPostgres leaves that
 * clause in and numbers the parameters instead.
 */
#include "server/sql/sql_adapter.h"

#include <optional>

#include "platform/core/text.h"
#include "server/sql/sql_tokens.h"

namespace zd::server {

namespace {

using Kind = SqlToken::Kind;

// An edit of the text: [begin, end) replaced by `with`.
struct Edit {
    std::size_t begin, end;
    std::string with;
};

// Edits must be in ascending order and must not overlap, as the text between them is copied in one
// forward pass. "DELETE T WHERE x=:a" with "FROM " inserted at 7 and [17, 19) replaced by "$1"
// gives "DELETE FROM T WHERE x=$1".
std::string applyEdits(std::string_view sql, const std::vector<Edit>& edits) {
    std::string out;
    out.reserve(sql.size() + 16);
    std::size_t at = 0;
    for (const Edit& e : edits) {
        out.append(sql.substr(at, e.begin - at)).append(e.with);
        at = e.end;
    }
    return out.append(sql.substr(at));
}

// "FROM " before the table of a DELETE that omits it.
void addDeleteFrom(const std::vector<SqlToken>& tokens, std::vector<Edit>& edits) {
    if (tokens.size() < 2 || !isKeyword(tokens[0], "DELETE") || isKeyword(tokens[1], "FROM"))
        return;
    edits.push_back({tokens[1].offset, tokens[1].offset, "FROM "});
}

// A SELECT's top-level "FOR UPDATE" that ends the text: from "FOR" to the end of the text.
std::optional<Edit> trailingForUpdate(std::string_view sql, const std::vector<SqlToken>& tokens) {
    std::size_t n = tokens.size();
    if (n > 0 && tokens[n - 1].kind == Kind::Symbol && tokens[n - 1].text == ";") --n;
    // The length test comes first because n - 2 would wrap around on a shorter list.
    if (n < 3 || !isKeyword(tokens[0], "SELECT") || !isKeyword(tokens[n - 2], "FOR") ||
        !isKeyword(tokens[n - 1], "UPDATE") || tokens[n - 2].depth != 0)
        return std::nullopt;
    return Edit{tokens[n - 2].offset, sql.size(), ""};
}

// In "x::text" the first colon is a symbol and ":text" is read as a parameter, so the byte before
// it tells the cast.
bool isCast(std::string_view sql, const SqlToken& t) {
    return t.text[0] == ':' && t.offset > 0 && sql[t.offset - 1] == ':';
}

}  // namespace

std::string adaptSql(std::string_view sql) {
    const auto tokens = tokenizeSql(sql);
    std::vector<Edit> edits;
    addDeleteFrom(tokens, edits);
    if (auto forUpdate = trailingForUpdate(sql, tokens)) edits.push_back(*forUpdate);
    return edits.empty() ? std::string(sql) : applyEdits(sql, edits);
}

bool isRowLockRead(std::string_view sql) {
    return trailingForUpdate(sql, tokenizeSql(sql)).has_value();
}

PostgresText adaptSqlForPostgres(std::string_view sql) {
    const auto tokens = tokenizeSql(sql);
    PostgresText result;
    std::vector<Edit> edits;
    addDeleteFrom(tokens, edits);
    for (const SqlToken& t : tokens) {
        if (t.kind != Kind::Parameter || t.text[0] == '$' || isCast(sql, t)) continue;
        // Numbers start at 1, leaving 0 for "not seen yet". ":a, ?, :A" becomes "$1, $2, $1" with
        // the names "a" and an empty one.
        std::size_t number = 0;
        if (t.text[0] != '?') {
            const std::string_view name = t.text.substr(1);
            for (std::size_t i = 0; i < result.parameterNames.size() && number == 0; ++i)
                if (sameText(result.parameterNames[i], name)) number = i + 1;
            if (number == 0) {
                result.parameterNames.emplace_back(name);
                number = result.parameterNames.size();
            }
        } else {
            // The empty name cannot match a later named marker, because the tokenizer requires a
            // character after ":" or "@".
            result.parameterNames.emplace_back();
            number = result.parameterNames.size();
        }
        edits.push_back({t.offset, t.offset + t.text.size(), "$" + std::to_string(number)});
    }
    result.text = edits.empty() ? std::string(sql) : applyEdits(sql, edits);
    return result;
}

}  // namespace zd::server

/*
 * Recognises SELECTs whose rows come straight from one table, and adds a row identity column to
 * them. findUpdatableSelect walks the tokens in order through the select list, the table with its
 * alias, and the remaining clauses, giving up at the first sign of anything else. The FROM offset
 * it returns is where withRowIdColumn later splits the same text.
 */
#include "server/sql/update_table.h"

#include <array>

#include "server/sql/sql_tokens.h"

namespace zd::server {

namespace {

using Kind = SqlToken::Kind;

bool isAggregateName(const SqlToken& t) {
    static constexpr std::array<std::string_view, 7> names = {
        "COUNT", "SUM", "MAX", "MIN", "AVG", "TOTAL", "GROUP_CONCAT"};
    for (auto n : names)
        if (isKeyword(t, n)) return true;
    return false;
}

bool isSymbol(const SqlToken& t, char c) {
    return t.kind == Kind::Symbol && t.text.size() == 1 && t.text[0] == c;
}

// Checks tokens in [begin, end) at every depth, so an aggregate nested in an expression is found
// too. An aggregate name counts only before "(": a column called TOTAL passes, TOTAL(x) does not.
bool selectListIsPlain(const std::vector<SqlToken>& tokens, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const SqlToken& t = tokens[i];
        if (isKeyword(t, "OVER") || isKeyword(t, "SELECT")) return false;
        if (isAggregateName(t) && i + 1 < end && isSymbol(tokens[i + 1], '(')) return false;
    }
    return true;
}

// Keeps the word after the table from being taken for an alias when it starts a clause.
bool endsTableReference(const SqlToken& t) {
    return isKeyword(t, "WHERE") || isKeyword(t, "ORDER") || isKeyword(t, "LIMIT");
}

// Removes the quotes and halves doubled ones inside, so "a""b" gives a"b. A bracketed name is
// returned as it stands between its brackets.
std::string unquoted(const SqlToken& t) {
    if (t.kind != Kind::QuotedName || t.text.size() < 2) return std::string(t.text);
    std::string name(t.text.substr(1, t.text.size() - 2));
    const char q = t.text.front();
    if (q == '[') return name;
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        out += name[i];
        if (name[i] == q && i + 1 < name.size() && name[i + 1] == q) ++i;
    }
    return out;
}

}  // namespace

std::optional<UpdatableSelect> findUpdatableSelect(std::string_view sql) {
    const auto tokens = tokenizeSql(sql);
    if (tokens.empty() || !isKeyword(tokens[0], "SELECT")) return std::nullopt;
    std::size_t i = 1;
    if (i < tokens.size() && isKeyword(tokens[i], "DISTINCT")) return std::nullopt;
    if (i < tokens.size() && isKeyword(tokens[i], "ALL")) ++i;

    std::size_t from = i;
    // The depth test skips a FROM inside a function call, as in EXTRACT(YEAR FROM d).
    while (from < tokens.size() && !(tokens[from].depth == 0 && isKeyword(tokens[from], "FROM")))
        ++from;
    if (from == tokens.size() || !selectListIsPlain(tokens, i, from)) return std::nullopt;

    std::size_t t = from + 1;
    // A subquery in place of the table starts with "(", a symbol, and is refused here.
    if (t >= tokens.size() || (tokens[t].kind != Kind::Word && tokens[t].kind != Kind::QuotedName))
        return std::nullopt;
    const SqlToken& table = tokens[t++];
    if (t < tokens.size() && isKeyword(tokens[t], "AS")) ++t;
    // A word such as JOIN or GROUP can be taken as the alias here, but the check below then
    // refuses what follows: "a JOIN b" fails at "b", "a GROUP BY c" at "BY".
    if (t < tokens.size() && !endsTableReference(tokens[t]) &&
        (tokens[t].kind == Kind::Word || tokens[t].kind == Kind::QuotedName))
        ++t;  // alias
    if (t < tokens.size() && !endsTableReference(tokens[t]) && !isSymbol(tokens[t], ';'))
        return std::nullopt;  // join, comma, schema prefix, subquery ...

    for (std::size_t k = t; k < tokens.size(); ++k) {
        const SqlToken& tok = tokens[k];
        // Grouping or a UNION within parentheses is part of a condition's subquery and does not
        // change which table the rows come from.
        if (tok.depth != 0) continue;
        if (isKeyword(tok, "GROUP") || isKeyword(tok, "HAVING") || isKeyword(tok, "UNION") ||
            isKeyword(tok, "INTERSECT") || isKeyword(tok, "EXCEPT") || isKeyword(tok, "WINDOW"))
            return std::nullopt;
        // A semicolon is accepted only as the very last token.
        if (isSymbol(tok, ';') && k + 1 < tokens.size()) return std::nullopt;
    }
    return UpdatableSelect{unquoted(table), tokens[from].offset};
}

// The select must have been found in this same text, since its offset is used as a cut point. With
// column rowid, "SELECT A FROM T" becomes "SELECT A , rowid FROM T"; the column is written as
// given, without quoting.
std::string withRowIdColumn(std::string_view sql, const UpdatableSelect& select,
                            std::string_view column) {
    std::string out;
    out.reserve(sql.size() + 12);
    out.append(sql.substr(0, select.fromOffset))
        .append(", ")
        .append(column)
        .append(" ")
        .append(sql.substr(select.fromOffset));
    return out;
}

}  // namespace zd::server

/*
 * Builds the page texts and the row count of a single-table SELECT by cutting and extending the
 * text at clause offsets. clausesOf finds the cut points from the tokens, keyPageTexts decides
 * which texts are possible, and a PageBuilder writes each page, recording parameter names as it
 * writes their markers. A text with its own ORDER BY gets only fromStart and the count.
 */
#include "server/sql/key_pages.h"

#include <cctype>

#include "server/sql/sql_tokens.h"

namespace zd::server {

namespace {

struct Clauses {
    std::size_t whereAt = std::string_view::npos;  // offset of the top-level WHERE
    bool ordered = false;                          // the text has an ORDER BY of its own
    std::size_t end = 0;                           // where the last clause ends
};

// Each page text ends in a LIMIT and OFFSET of its own, so a text that already has one of these
// clauses cannot be extended by appending.
bool limitsOrLocks(const SqlToken& t) {
    return isKeyword(t, "LIMIT") || isKeyword(t, "OFFSET") || isKeyword(t, "FETCH") ||
           isKeyword(t, "FOR");
}

std::optional<Clauses> clausesOf(std::string_view text, const UpdatableSelect& select) {
    Clauses clauses;
    clauses.end = text.size();
    for (const SqlToken& t : tokenizeSql(text)) {
        // Only top-level tokens from the FROM on count; an ORDER BY or LIMIT inside parentheses
        // belongs to a subquery or a window.
        if (t.depth != 0 || t.offset < select.fromOffset) continue;
        if (limitsOrLocks(t)) return std::nullopt;
        if (isKeyword(t, "ORDER")) clauses.ordered = true;
        if (t.kind == SqlToken::Kind::Symbol && t.text == ";") {
            clauses.end = t.offset;
            break;
        }
        if (isKeyword(t, "WHERE") && clauses.whereAt == std::string_view::npos)
            clauses.whereAt = t.offset;
    }
    // Steps back over blanks so that clauses are appended right after the last one: "SELECT A FROM
    // T ;" ends after "T".
    while (clauses.end > 0 && std::isspace(static_cast<unsigned char>(text[clauses.end - 1])))
        --clauses.end;
    return clauses;
}

// The suffix goes on every column because DESC applies to a single ORDER BY term: "a DESC, b
// DESC".
std::string keyList(const std::vector<std::string>& keyColumns, std::string_view suffix) {
    std::string out;
    for (const std::string& column : keyColumns) {
        if (!out.empty()) out += ", ";
        out.append(column).append(suffix);
    }
    return out;
}

// Builds one page text; markers are written in the order they appear in it.
class PageBuilder {
public:
    explicit PageBuilder(const MarkerWriter& marker) : marker_(marker) {}

    // The index of the name is the place given to the marker, counted from 0: with two key
    // columns, zd_key2 has place 1 and zd_limit place 2.
    std::string add(const std::string& name) {
        page_.parameters.push_back(name);
        return marker_(name, page_.parameters.size() - 1);
    }

    // The text's rows with `condition` (none when empty) added to its own, ordered, limited.
    PageText build(std::string_view text, const Clauses& clauses, const std::string& condition,
                   const std::string& order) {
        // A condition is added at clauses.end, so it may only be given for a text without an ORDER
        // BY; keyPageTexts returns before that case.
        if (condition.empty()) {
            page_.text.append(text.substr(0, clauses.end));
        } else if (clauses.whereAt == std::string_view::npos) {
            page_.text.append(text.substr(0, clauses.end)).append(" WHERE ").append(condition);
        } else {
            // The parentheses keep an OR in the text's own condition from escaping the key
            // condition: "x = 1 OR y = 2" becomes "( x = 1 OR y = 2) AND (a) > (...)".
            const std::size_t own = clauses.whereAt + 5;  // just after "WHERE"
            page_.text.append(text.substr(0, own))
                .append(" (")
                .append(text.substr(own, clauses.end - own))
                .append(") AND ")
                .append(condition);
        }
        page_.text.append(clauses.ordered ? ", " : " ORDER BY ").append(order);
        page_.text.append(" LIMIT ").append(add("zd_limit"));
        page_.text.append(" OFFSET ").append(add("zd_offset"));
        // The page is moved out, so a builder serves for one build only.
        return std::move(page_);
    }

private:
    const MarkerWriter& marker_;
    PageText page_;
};

}  // namespace

std::optional<KeyPageTexts> keyPageTexts(std::string_view text, const UpdatableSelect& select,
                                         const std::vector<std::string>& keyColumns,
                                         const MarkerWriter& marker) {
    if (keyColumns.empty()) return std::nullopt;
    const std::optional<Clauses> clauses = clausesOf(text, select);
    if (!clauses) return std::nullopt;
    const std::string ascending = keyList(keyColumns, "");
    KeyPageTexts texts;
    texts.fromStart = PageBuilder(marker).build(text, *clauses, {}, ascending);
    // Counts over a derived table, since an ORDER BY on a plain column next to COUNT(*) is refused
    // by PostgreSQL.
    texts.count.text = "SELECT COUNT(*) FROM (";
    texts.count.text.append(text.substr(0, clauses->end)).append(") zd_rows");
    if (clauses->ordered) {
        texts.seeksByKey = false;
        return texts;
    }
    {
        PageBuilder after(marker);
        // The key markers are added before build adds the limit and offset, matching their order
        // in the finished text.
        std::string values;
        for (std::size_t k = 1; k <= keyColumns.size(); ++k)
            values.append(k > 1 ? ", " : "").append(after.add("zd_key" + std::to_string(k)));
        texts.afterKey =
            after.build(text, *clauses, "(" + ascending + ") > (" + values + ")", ascending);
    }
    texts.fromEnd = PageBuilder(marker).build(text, *clauses, {}, keyList(keyColumns, " DESC"));
    // Without an ORDER BY the select list can simply be replaced by COUNT(*), keeping everything
    // from FROM up to the end.
    texts.count.text = "SELECT COUNT(*) ";
    texts.count.text.append(text.substr(select.fromOffset, clauses->end - select.fromOffset));
    return texts;
}

}  // namespace zd::server

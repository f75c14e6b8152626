#pragma once
// Recognises the queries whose rows can be stored back: a SELECT on exactly one table, with
// no join or comma in its FROM, no GROUP BY, HAVING, DISTINCT, UNION, INTERSECT or EXCEPT,
// and no aggregate (COUNT, SUM, MAX, MIN, AVG, TOTAL, GROUP_CONCAT) or window in its select
// list. Subqueries in the WHERE clause are allowed. The analysis is conservative: a text it
// does not understand is read-only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zd::server {

struct UpdatableSelect {
    std::string table;       // as written, without quotes
    std::size_t fromOffset;  // byte offset of the top-level FROM keyword
};

std::optional<UpdatableSelect> findUpdatableSelect(std::string_view sql);

// The query with the row identity column appended as the last column of its select list, so
// that column positions (ORDER BY 1) are unchanged.
std::string withRowIdColumn(std::string_view sql, const UpdatableSelect& select,
                            std::string_view column = "_rowid_");

}  // namespace zd::server

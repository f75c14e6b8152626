/*
 * Looks up columns by name and quotes identifiers for use in SQL texts.
 */
#include "server/sql/table_schema.h"

#include "platform/core/text.h"

namespace zd::server {

// The pointer refers into columns and is invalidated when that vector reallocates.
const TableColumn* TableSchema::find(std::string_view column) const {
    for (const auto& c : columns)
        if (sameText(c.name, column)) return &c;
    return nullptr;
}

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

}  // namespace zd::server

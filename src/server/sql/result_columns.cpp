/*
 * Fills in missing column types and text widths by scanning the rows column by column. A column
 * that already has its type, and a width if it is a text, is skipped.
 */
#include "server/sql/result_columns.h"

#include <algorithm>

#include "platform/core/text.h"

namespace zd::server {

namespace {

DataType typeOfKind(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Bool:
            return DataType::Boolean;
        case Value::Kind::Integer:
            return DataType::LargeInt;
        case Value::Kind::Float:
            return DataType::Float;
        case Value::Kind::DateTime:
            return DataType::DateTime;
        case Value::Kind::Text:
            return DataType::String;
        case Value::Kind::Null:
            break;
    }
    return DataType::Unknown;
}

}  // namespace

// Every row must hold at least as many values as there are columns.
void inferColumnTypes(std::vector<Column>& columns, const std::vector<std::vector<Value>>& rows) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Column& col = columns[c];
        const bool inferType = col.type == DataType::Unknown;
        const bool inferWidth = isTextType(col.type) && col.width == 0;
        if (!inferType && !inferWidth) continue;
        for (const auto& row : rows) {
            const Value& v = row[c];
            if (v.isNull()) continue;
            if (col.type == DataType::Unknown) col.type = typeOfKind(v.kind());
            // For an unknown column with values null, "ab", "abcd", the type becomes String at
            // "ab" and the width goes from 2 to 4.
            if (v.kind() == Value::Kind::Text)
                col.width = std::max(col.width, static_cast<int>(charCount(*v.text())));
            // Only widths need the whole column; a column just found to be an integer, for
            // example, stops at its first value.
            if (!inferWidth && col.type != DataType::String) break;
        }
    }
}

}  // namespace zd::server

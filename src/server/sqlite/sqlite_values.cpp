/*
 * Converts between Value and SQLite statements in both directions. The two bind functions share
 * bindWith and differ in the lifetime they promise SQLite for text. Reading starts in readColumn,
 * which settles text columns first, then NULL, then goes by the declared type; a value that does
 * not fit falls back to storedValue, which goes by the storage class alone. The statement must
 * already be prepared and, for reading, stand on a row.
 */
#include "server/sqlite/sqlite_values.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/text.h"
#include "server/sqlite/sqlite_error.h"

namespace zd::server {

namespace {

// `text` blank-padded to `width` characters when it has fewer, made in one allocation.
std::string paddedText(std::string_view text, int width) {
    const std::size_t have = width > 0 ? charCount(text) : 0;
    // Text already at or over the width gets no padding and is not cut: "AB" with width 5 gains 3
    // blanks, "ABCDEF" gains none. A width of 0 or less turns padding off and skips the character
    // count.
    const std::size_t pad = have < static_cast<std::size_t>(std::max(width, 0))
                                ? static_cast<std::size_t>(width) - have
                                : 0;
    std::string padded(text.size() + pad, ' ');
    text.copy(padded.data(), text.size());
    return padded;
}

// The column's bytes as text (a BLOB's as they are).
std::string columnText(sqlite3_stmt* st, int col, int stored) {
    // The pointer is fetched before the byte count is asked, because fetching text may convert the
    // value and change its length. The explicit length keeps embedded zero bytes.
    const auto* bytes = static_cast<const char*>(
        stored == SQLITE_BLOB ? sqlite3_column_blob(st, col)
                              : static_cast<const void*>(sqlite3_column_text(st, col)));
    // SQLite gives a null pointer for a zero-length BLOB, which becomes an empty text here.
    if (!bytes) return std::string();
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
}

Value storedValue(sqlite3_stmt* st, int col, int stored) {
    switch (stored) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, col));
        case SQLITE_NULL:
            return Value();
        default:
            return Value(columnText(st, col, stored));
    }
}

bool isNumber(int sqliteType) {
    return sqliteType == SQLITE_INTEGER || sqliteType == SQLITE_FLOAT;
}

Value integerValue(sqlite3_stmt* st, int col, int stored) {
    if (stored == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(st, col);
        // Below 9.0e15, which is under 2^53, a whole double converts to an integer exactly. So 3.0
        // becomes integer 3, while 2.5, 1e16 and infinity stay floats.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15) return Value(static_cast<std::int64_t>(d));
        return Value(d);
    }
    return storedValue(st, col, stored);
}

}  // namespace

namespace {

// `index` counts from 1, as SQLite parameters do. `textLifetime` matters for text and BLOBs only;
// the other kinds are passed by value.
void bindWith(sqlite3_stmt* st, int index, const Value& value, bool asBlob,
              void (*textLifetime)(void*)) {
    int rc = SQLITE_OK;
    switch (value.kind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(st, index);
            break;
        case Value::Kind::Bool:
            rc = sqlite3_bind_int(st, index, value.asBool() ? 1 : 0);
            break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(st, index, value.asInteger());
            break;
        case Value::Kind::Float:
            rc = sqlite3_bind_double(st, index, value.asFloat());
            break;
        case Value::Kind::DateTime:
            rc = sqlite3_bind_double(st, index, value.asDateTime().days);
            break;
        case Value::Kind::Text: {
            // data() is not null even for an empty string, so empty text is bound as an empty TEXT
            // or BLOB and not as NULL.
            const std::string& text = *value.text();
            rc = asBlob ? sqlite3_bind_blob64(st, index, text.data(), text.size(), textLifetime)
                        : sqlite3_bind_text64(st, index, text.data(), text.size(), textLifetime,
                                              SQLITE_UTF8);
            break;
        }
    }
    if (rc != SQLITE_OK) checkSqlite(rc, sqlite3_db_handle(st));
}

}  // namespace

void bindValue(sqlite3_stmt* st, int index, const Value& value, bool asBlob) {
    bindWith(st, index, value, asBlob, SQLITE_TRANSIENT);
}

void bindKeptValue(sqlite3_stmt* st, int index, const Value& value, bool asBlob) {
    bindWith(st, index, value, asBlob, SQLITE_STATIC);
}

Value readColumn(sqlite3_stmt* st, int col, const DeclaredType& declared) {
    if (isTextType(declared.type)) {
        // Null for NULL, else the bytes of whatever is stored (a number as text, a BLOB as it
        // is): no type need be asked, except for the null of an empty BLOB.
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col)))
            return Value(paddedText({text, static_cast<std::size_t>(sqlite3_column_bytes(st, col))},
                                    declared.type == DataType::FixedString ? declared.width : 0));
        return sqlite3_column_type(st, col) == SQLITE_NULL ? Value() : Value(std::string());
    }
    // The storage class is read before any value is fetched, since a conversion by SQLite would
    // make a later answer unreliable.
    const int stored = sqlite3_column_type(st, col);
    if (stored == SQLITE_NULL) return Value();
    switch (declared.type) {
        case DataType::FixedString:
        case DataType::String:
            break;  // read above
        case DataType::SmallInt:
        case DataType::Integer:
        case DataType::LargeInt:
            return integerValue(st, col, stored);
        case DataType::Float:
        case DataType::Money:
            // A number stored as INTEGER is widened too: 5 in a money column reads as 5.0.
            return isNumber(stored) ? Value(sqlite3_column_double(st, col))
                                    : storedValue(st, col, stored);
        case DataType::DateTime:
            return isNumber(stored) ? Value(DateTime(sqlite3_column_double(st, col)))
                                    : storedValue(st, col, stored);
        case DataType::Boolean:
            return stored == SQLITE_INTEGER ? Value(sqlite3_column_int64(st, col) != 0)
                                            : storedValue(st, col, stored);
        case DataType::Unknown:
            break;
    }
    return storedValue(st, col, stored);
}

}  // namespace zd::server

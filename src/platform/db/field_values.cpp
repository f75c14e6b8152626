/*
 * Gives a field's values one form for storing and one for searching, and compares them. Both forms
 * convert to the field's type and turn an empty text into null; only the stored form is also cut
 * to the width. The comparison and the locate match expect values already in one of these forms.
 */
#include "platform/db/field_values.h"

#include <string>

#include "platform/core/text.h"

namespace zd::db {

namespace {

// Null and empty text come out alike here, so callers that must tell them apart test for null
// themselves.
std::string comparableText(DataType type, const Value& v) {
    std::string s = v.isNull() ? std::string() : v.asString();
    return type == DataType::FixedString ? trimRight(s) : s;
}

}  // namespace

Value normalizeFieldValue(const FieldDef& def, const Value& v) {
    Value out = def.type == DataType::Unknown ? v : coerce(v, def.type);
    if (out.kind() != Value::Kind::Text) return out;
    std::string text = out.asString();
    // A size of 0 means no limit. With size 3, "ABCDE" is stored as "ABC".
    if (isTextType(def.type) && def.size > 0 &&
        charCount(text) > static_cast<std::size_t>(def.size))
        text = leftChars(text, static_cast<std::size_t>(def.size));
    if (text.empty()) return Value();
    return Value(std::move(text));
}

Value searchValue(const FieldDef& def, const Value& v) {
    Value out = def.type == DataType::Unknown ? v : coerce(v, def.type);
    if (out.kind() == Value::Kind::Text && out.asString().empty()) return Value();
    return out;
}

int compareFieldValues(DataType type, const Value& a, const Value& b) {
    // A null is not of Text kind, so it goes to compareValues and does not count as equal to a
    // text of blanks.
    if (type == DataType::FixedString && a.kind() == Value::Kind::Text &&
        b.kind() == Value::Kind::Text) {
        return comparableText(type, a).compare(comparableText(type, b));
    }
    return compareValues(a, b);
}

bool locateMatches(DataType type, const Value& stored, const Value& wanted,
                   const LocateOptions& options) {
    const bool textSearch = isTextType(type) && (options.caseInsensitive || options.partialKey);
    if (!textSearch) return compareFieldValues(type, stored, wanted) == 0;
    const std::string s = comparableText(type, stored);
    const std::string w = comparableText(type, wanted);
    if (options.partialKey)
        return options.caseInsensitive ? startsWithText(s, w) : s.starts_with(w);
    // Without this test a null would match a fixed-width text of blanks, since both compare as
    // empty.
    if (stored.isNull() || wanted.isNull()) return stored.isNull() && wanted.isNull();
    return sameText(s, w);
}

}  // namespace zd::db

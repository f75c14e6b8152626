/*
 * Holds the rules by which a field's value is converted, cut, ordered and matched. Both forms of
 * normalizeFieldValue end in the rvalue one, where width and empty texts are handled.
 * locateMatches uses compareFieldValues for exact matches and compares texts itself for partial or
 * case-insensitive ones.
 */
#include "platform/db/field_values.h"

#include <string>
#include <string_view>

#include "platform/core/text.h"

namespace zd::db {

namespace {

std::string comparableText(DataType type, const Value& v) {
    std::string s = v.isNull() ? std::string() : v.asString();
    return type == DataType::FixedString ? trimRight(s) : s;
}

}  // namespace

// The copy or converted value is a temporary, so this call picks the rvalue overload and does not
// recurse; the caller's value stays untouched.
Value normalizeFieldValue(const FieldDef& def, const Value& v) {
    return normalizeFieldValue(def, def.type == DataType::Unknown ? Value(v) : coerce(v, def.type));
}

Value normalizeFieldValue(const FieldDef& def, Value&& v) {
    // coerce gives a text field's text back as it is, and keeps a null.
    const bool kept = def.type == DataType::Unknown || v.isNull() ||
                      (isTextType(def.type) && v.kind() == Value::Kind::Text);
    Value out = kept ? std::move(v) : coerce(v, def.type);
    const std::string* text = out.text();
    if (!text) return out;
    // Applies to Unknown fields as well, when the value they hold is a text.
    if (text->empty()) return Value();
    // The text is copied again only when it is cut to the field's width.
    if (isTextType(def.type) && def.size > 0 &&
        charCount(*text) > static_cast<std::size_t>(def.size))
        return Value(leftChars(*text, static_cast<std::size_t>(def.size)));
    // A size of 0 means no limit. With size 3, "abc" arrives here whole, while "abcd" has already
    // returned as "abc".
    return out;
}

Value searchValue(const FieldDef& def, const Value& v) {
    Value out = def.type == DataType::Unknown ? v : coerce(v, def.type);
    // Stored empty texts are null, so an empty searched text must become null too.
    if (out.kind() == Value::Kind::Text && out.asString().empty()) return Value();
    return out;
}

int compareFieldValues(DataType type, const Value& a, const Value& b) {
    const std::string* x = a.text();
    const std::string* y = b.text();
    if (type == DataType::FixedString && x && y) {
        // Without what trimRight drops at the end, and without copying: sorts compare often.
        const auto unpadded = [](const std::string& s) {
            // The cast matters where char is signed: bytes above 127, as in accented UTF-8
            // letters, would be negative and be dropped as blanks.
            std::size_t end = s.size();
            while (end > 0 && static_cast<unsigned char>(s[end - 1]) <= ' ') --end;
            return std::string_view(s).substr(0, end);
        };
        return unpadded(*x).compare(unpadded(*y));
    }
    return compareValues(a, b);
}

bool locateMatches(DataType type, const Value& stored, const Value& wanted,
                   const LocateOptions& options) {
    const bool textSearch = isTextType(type) && (options.caseInsensitive || options.partialKey);
    if (!textSearch) return compareFieldValues(type, stored, wanted) == 0;
    const std::string s = comparableText(type, stored);
    const std::string w = comparableText(type, wanted);
    // Nulls count as empty texts here, so a null wanted value is an empty prefix.
    if (options.partialKey)
        return options.caseInsensitive ? startsWithText(s, w) : s.starts_with(w);
    // comparableText turns null into an empty text; without this test a null would match a
    // fixed-width text made only of blanks.
    if (stored.isNull() || wanted.isNull()) return stored.isNull() && wanted.isNull();
    return sameText(s, w);
}

}  // namespace zd::db

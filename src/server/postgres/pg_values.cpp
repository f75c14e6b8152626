/*
 * Converts values both ways between the module's Value and PostgreSQL. Going out, pgParam writes a
 * value as text suited to the parameter's type, with bytea alone sent as binary. Coming in,
 * pgDeclaredType maps a column's OID to a declared type, and pgValue uses that type to read the
 * text libpq returns. Date reading relies on the ISO style that PgSession sets on its connections.
 */
#include "server/postgres/pg_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::server {

namespace {

// A fixed-width text as read: blanks appended until it has `width` characters (code points).
std::string padRight(std::string text, int width) {
    // Characters are counted, not bytes, so "ñ" takes one place: "añ" in width 4 gains two blanks.
    const std::size_t have = charCount(text);
    if (width > 0 && have < static_cast<std::size_t>(width))
        text.append(static_cast<std::size_t>(width) - have, ' ');
    return text;
}

bool isInteger(Oid t) {
    return t == pgtype::Int2 || t == pgtype::Int4 || t == pgtype::Int8;
}
bool isFloat(Oid t) {
    return t == pgtype::Float4 || t == pgtype::Float8 || t == pgtype::Numeric;
}
bool isDate(Oid t) {
    return t == pgtype::Timestamp || t == pgtype::Timestamptz || t == pgtype::Date ||
           t == pgtype::Time;
}

std::string floatText(double d) {
    // Infinity and NaN are refused before formatting. to_chars then writes the shortest text that
    // reads back as the same double, whatever the locale, and 32 bytes hold the longest.
    if (!std::isfinite(d)) throw Error("El número no es válido para la base de datos");
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
    return std::string(buffer, end);
}

std::string numberText(const Value& v) {
    if (v.kind() == Value::Kind::Integer) return std::to_string(v.asInteger());
    if (v.kind() == Value::Kind::Bool) return v.asBool() ? "1" : "0";
    // A date bound to a number goes as its count of days, with the time as the fraction.
    const double d = v.kind() == Value::Kind::DateTime ? v.asDateTime().days : v.asFloat();
    return floatText(d);
}

// Whole numbers bound to integer columns as integers (1001.0 → "1001").
std::string integerText(const Value& v) {
    if (v.kind() == Value::Kind::Float) {
        const double d = v.asFloat();
        // Without this, 100000.0 would be written as "1e+05", which PostgreSQL's integer input
        // refuses. The limit stays below 2^63, beyond which the cast is undefined. A value such as
        // 2.5 keeps its fraction, so it is not silently rounded here.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return std::to_string(static_cast<std::int64_t>(d));
    }
    return numberText(v);
}

PgParam textParam(std::string text) {
    return PgParam{std::move(text), false};
}

// Gives -1 when the text ends early or a character is not a digit, so callers need no length
// check: in "2024-05", two digits at 5 give 5, and at 6 give -1.
int digits(std::string_view s, std::size_t at, std::size_t count) {
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

}  // namespace

DeclaredType pgDeclaredType(Oid type, int typmod) {
    // PostgreSQL stores the length of char and varchar plus 4: CHAR(10) arrives as 14 and gives
    // 10. No limit arrives as -1 and gives 0. The other types do not use the width.
    const int width = typmod >= 4 ? typmod - 4 : 0;
    switch (type) {
        case pgtype::Bpchar:
            return {DataType::FixedString, width, false};
        case pgtype::Varchar:
            return {DataType::String, width, false};
        case pgtype::Text:
        case pgtype::Name:
            return {DataType::String, 0, false};
        case pgtype::Int2:
            return {DataType::SmallInt, 0, false};
        case pgtype::Int4:
            return {DataType::Integer, 0, false};
        case pgtype::Int8:
            return {DataType::LargeInt, 0, false};
        case pgtype::Float4:
        case pgtype::Float8:
        case pgtype::Numeric:
            return {DataType::Float, 0, false};
        case pgtype::Timestamp:
        case pgtype::Timestamptz:
        case pgtype::Date:
        case pgtype::Time:
            return {DataType::DateTime, 0, false};
        case pgtype::Bool:
            return {DataType::Boolean, 0, false};
        case pgtype::Bytea:
            return {DataType::String, 0, true};
        default:
            return {};
    }
}

std::string pgTimestampText(DateTime value) {
    const DateTime::Parts p = value.parts();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month,
                  p.day, p.hour, p.minute, p.second, p.msec);
    return buffer;
}

std::optional<DateTime> parsePgTimestamp(std::string_view s) {
    // A text with only a time keeps this date; one with only a date keeps midnight.
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    std::size_t at = 0;
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
        year = digits(s, 0, 4);
        month = digits(s, 5, 2);
        day = digits(s, 8, 2);
        if (year < 0 || month < 0 || day < 0) return std::nullopt;
        at = 10;
        if (at < s.size() && (s[at] == ' ' || s[at] == 'T')) ++at;
    }
    if (at < s.size() && s.size() >= at + 8 && s[at + 2] == ':' && s[at + 5] == ':') {
        hour = digits(s, at, 2);
        minute = digits(s, at + 3, 2);
        second = digits(s, at + 6, 2);
        if (hour < 0 || minute < 0 || second < 0) return std::nullopt;
        at += 8;
        if (at < s.size() && s[at] == '.') {
            std::size_t end = at + 1;
            while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
            // The dot is part of the piece, so ".250" reads as 0.25 of a second.
            fraction = std::strtod(std::string(s.substr(at, end - at)).c_str(), nullptr);
            at = end;
        }
    }
    // Other leftovers mean a form not understood, such as "infinity" or a date ending in " BC";
    // pgValue then returns the text as it came.
    if (at != s.size() && s[at] != '+' && s[at] != '-') return std::nullopt;  // zone ignored
    try {
        const DateTime date = DateTime::fromDate(year, month, day);
        const double seconds = hour * 3600.0 + minute * 60.0 + second + fraction;
        // Milliseconds, as the system keeps them.
        const double ms = std::round(seconds * 1000.0);
        const double time = ms / 86400000.0;
        // For dates with a negative day count the time is taken away, so its fraction still counts
        // forward within the day: day -2 at 06:00 is -2.25, not -1.75.
        return DateTime(date.days < 0 ? date.days - time : date.days + time);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The server's type for the parameter decides the form, not the value's own kind. The order
// matters: null comes first for every type, and bytea before the text conversions, since its bytes
// must not be trimmed or reformatted.
PgParam pgParam(const Value& value, Oid target) {
    if (value.isNull()) return {};
    const bool text = value.kind() == Value::Kind::Text;
    if (target == pgtype::Bytea) return PgParam{value.asString(), true};
    if (isInteger(target) || isFloat(target)) {
        if (text) {
            std::string t = trim(value.asString());
            // Blank text holds no number, so it is bound like a null; other text goes trimmed for
            // the server to parse or refuse.
            return t.empty() ? PgParam{} : textParam(std::move(t));
        }
        return textParam(isInteger(target) ? integerText(value) : numberText(value));
    }
    if (isDate(target)) {
        switch (value.kind()) {
            case Value::Kind::DateTime:
                return textParam(pgTimestampText(value.asDateTime()));
            case Value::Kind::Integer:
            case Value::Kind::Float:
                // A number bound to a date is taken as a count of days.
                return textParam(pgTimestampText(DateTime(value.asFloat())));
            default: {
                const std::string t = trim(value.asString());
                if (t.empty()) return {};
                if (auto typed = tryTextToDateTime(t)) return textParam(pgTimestampText(*typed));
                // Text that tryTextToDateTime does not recognise is left for the server to judge.
                return textParam(t);
            }
        }
    }
    if (target == pgtype::Bool) {
        if (text) return textParam(value.asString());
        return textParam(value.asBool() ? "t" : "f");
    }
    switch (value.kind()) {
        case Value::Kind::Text:
            return textParam(value.asString());
        case Value::Kind::DateTime:
            return textParam(pgTimestampText(value.asDateTime()));
        case Value::Kind::Bool:
            // Against a text parameter a Boolean goes as "1" or "0", as numberText writes it, not
            // as the "t" or "f" of a boolean one.
            return textParam(value.asBool() ? "1" : "0");
        default:
            return textParam(numberText(value));
    }
}

// NULL must be handled before the call, as collectPgRows does: libpq gives an empty text for it,
// which would read as 0 or "". The text must end in a NUL, because strtoll and strtod do not see
// `length`.
Value pgValue(const char* text, int length, const DeclaredType& declared, Oid type) {
    const std::string_view s(text, static_cast<std::size_t>(length));
    switch (declared.type) {
        case DataType::FixedString:
            return Value(padRight(std::string(s), declared.width));
        case DataType::SmallInt:
        case DataType::Integer:
        case DataType::LargeInt:
            return Value(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
        case DataType::Float:
        case DataType::Money:
            return Value(std::strtod(text, nullptr));
        case DataType::DateTime:
            if (auto d = parsePgTimestamp(s)) return Value(*d);
            break;
        case DataType::Boolean:
            return Value(s == "t");
        case DataType::String:
            // Results are asked for in text format, so bytea comes escaped. The size is taken from
            // libpq because the bytes may include NULs, and libpq's buffer is freed with PQfreemem
            // once copied.
            if (type == pgtype::Bytea) {
                std::size_t size = 0;
                unsigned char* bytes =
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
                if (!bytes) throw Error("Memoria insuficiente al leer un valor binario");
                std::string out(reinterpret_cast<const char*>(bytes), size);
                PQfreemem(bytes);
                return Value(std::move(out));
            }
            break;
        default:
            break;
    }
    return Value(std::string(s));
}

}  // namespace zd::server

/*
 * Converts a value to a column's data type and gives the types their Spanish names. coerce settles
 * nulls, unknown targets and empty values first, then converts by target type; the two shorter
 * integer types go through narrowed, which refuses a number that does not fit instead of cutting
 * it off.
 */
#include "platform/core/data_type.h"

#include <cmath>
#include <cstdint>

#include "platform/core/conversion_messages.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd {

namespace {
// The value as a whole number within [min, max]; floats are rounded first.
std::int64_t narrowed(const Value& v, std::int64_t min, std::int64_t max) {
    if (v.kind() == Value::Kind::Float) {
        const double rounded = std::round(v.asFloat());
        // Tested before asInteger so that a float too large is reported with the target's own
        // limits: for SmallInt, 32767.4 rounds to 32767 and passes, 32767.5 rounds to 32768 and is
        // refused. NaN and infinities skip this test and are left to asInteger.
        if (std::isfinite(rounded) &&
            (rounded < static_cast<double>(min) || rounded > static_cast<double>(max)))
            throw Error(messages::outOfRange(v.asString(), min, max));
    }
    const std::int64_t n = v.asInteger();
    if (n < min || n > max) throw Error(messages::outOfRange(trim(v.asString()), min, max));
    return n;
}
}  // namespace

std::string_view dataTypeName(DataType t) {
    switch (t) {
        case DataType::Unknown:
            return "desconocido";
        case DataType::Boolean:
            return "lógico";
        case DataType::SmallInt:
            return "entero corto";
        case DataType::Integer:
            return "entero";
        case DataType::LargeInt:
            return "entero largo";
        case DataType::Float:
            return "numérico";
        case DataType::Money:
            return "moneda";
        case DataType::String:
            return "texto";
        case DataType::FixedString:
            return "texto fijo";
        case DataType::DateTime:
            return "fecha y hora";
    }
    return "desconocido";
}

Value coerce(const Value& v, DataType t) {
    if (v.isNull() || t == DataType::Unknown) return v;
    // An empty value becomes null for every type but the text ones, so it never reaches the
    // numeric or date conversions below.
    if (v.isEmpty() && !isTextType(t)) return Value();
    switch (t) {
        case DataType::Boolean:
            return Value(v.asBool());
        case DataType::SmallInt:
            return Value(narrowed(v, INT16_MIN, INT16_MAX));
        case DataType::Integer:
            return Value(narrowed(v, INT32_MIN, INT32_MAX));
        case DataType::LargeInt:
            return Value(v.asInteger());
        case DataType::Float:
        case DataType::Money:
            return Value(v.asFloat());
        case DataType::String:
        case DataType::FixedString:
            return Value(v.asString());
        case DataType::DateTime:
            return Value(v.asDateTime());
        case DataType::Unknown:
            break;
    }
    return v;
}

}  // namespace zd

#pragma once
// Data types of fields, parameters and server columns.
#include <string_view>

#include "platform/core/value.h"

namespace zd {

enum class DataType {
    Unknown,
    Boolean,
    SmallInt,     // 16-bit
    Integer,      // 32-bit
    LargeInt,     // 64-bit
    Float,        // double
    Money,        // double shown as currency
    String,       // variable text with a width
    FixedString,  // blank-padded text with a width
    DateTime,     // day count (see datetime.h)
};

std::string_view dataTypeName(DataType t);  // Spanish name for messages ("entero", ...)
inline bool isTextType(DataType t) {
    return t == DataType::String || t == DataType::FixedString;
}
inline bool isIntegerType(DataType t) {
    return t == DataType::SmallInt || t == DataType::Integer || t == DataType::LargeInt;
}
inline bool isFloatType(DataType t) {
    return t == DataType::Float || t == DataType::Money;
}

// Converts a value to the representation a field or parameter of type t holds, through the
// conversions of value.h: integers narrowed with range check (SmallInt 16-bit, Integer
// 32-bit; floats rounded first), floats, texts, date-times, booleans. Null stays null, an
// empty text becomes null for every type but the text types, Unknown leaves v unchanged.
// Throws zd::Error with a Spanish message when it cannot ("El valor 40000 está fuera del
// rango permitido (-32768 a 32767)").
Value coerce(const Value& v, DataType t);

}  // namespace zd

#pragma once
// The null-aware value that fields, parameters and server rows hold.
//
// A value is null or one of: boolean, integer (64-bit; fields narrow it as their type says),
// float, text (UTF-8), date-time. "Empty" means null, or an empty text. Money is a float
// (the field, not the value, shows it as currency).
//
// Conversions (as*) follow the usual client-dataset rules and throw zd::Error with a Spanish
// message when a value cannot be converted (see conversion_messages.h). An empty text
// converts as null does.
//   asString   null → "", bool → "True"/"False", integer in decimal, float by floatToText,
//              date-time by dateTimeToText (short date, long time when not zero).
//   asInteger  null → 0, bool → 0/1, float rounded to nearest (half away from zero, range
//              checked), text parsed by tryTextToInt; a date-time is refused.
//   asFloat    null → 0, bool → 0/1, integer, date-time day count, text by tryTextToFloat.
//   asDateTime null → 0, integer/float as day count, text by textToDateTime; a bool is
//              refused.
//   asBool     null → false, integer/float != 0, text "True"/"False"/"S"/"N" (any case,
//              surrounding blanks ignored); a date-time is refused.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/core/datetime.h"

namespace zd {

class Value {
public:
    enum class Kind { Null, Bool, Integer, Float, Text, DateTime };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(zd::DateTime v) : v_(v) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    // Null, or an empty text.
    bool isEmpty() const;

    bool asBool() const;
    std::int64_t asInteger() const;
    double asFloat() const;
    std::string asString() const;
    // A Text value's own text, not copied (nullptr for any other kind).
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    zd::DateTime asDateTime() const;

    // Exact equality of kind and content; integer and float compare by number
    // (Value(1) == Value(1.0)).
    friend bool operator==(const Value& a, const Value& b);

    // Ordering used by sorts and locates: null first, then numbers (integers, floats and
    // date-times by number, exactly; a float NaN before every other number), booleans
    // (false first), texts (byte order).
    // Returns <0, 0 or >0.
    friend int compareValues(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, zd::DateTime> v_;
};

}  // namespace zd

/*
 * Converts a stored value to the basic types and compares two values, switching on the kind held.
 * Null and the empty text convert to false, 0, an empty text or a default date-time; a kind or
 * text that does not fit the target throws zd::Error. Equality and ordering are separate
 * relations: operator== matches across kinds only for Integer and Float, while compareValues also
 * places date-times among the numbers. Both compare an integer with a double exactly, without
 * rounding the integer to a double first.
 */
#include "platform/core/value.h"

#include <cmath>

#include "platform/core/conversion_messages.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd {

namespace {
// One past the largest int64 and exact as a double; INT64_MAX itself would round up to this value.
constexpr double kTwoPow63 = 9223372036854775808.0;

template <class T>
int threeWay(T a, T b) {
    return (a > b) - (a < b);
}

// Exact three-way comparison of an integer with a finite or infinite double.
int compareIntFloat(std::int64_t i, double d) {
    // d must not be NaN, which would pass both tests and make the cast below undefined; callers
    // check first. The bounds keep that cast in range.
    if (d >= kTwoPow63) return -1;
    if (d < -kTwoPow63) return 1;
    const double whole = std::trunc(d);
    const auto n = static_cast<std::int64_t>(whole);
    if (i != n) return threeWay(i, n);
    // With equal whole parts the fraction decides: 3 against 3.5 gives -1, -3 against -3.5 gives
    // 1.
    return threeWay(whole, d);
}

// Not-a-number sorts before every other number and equal to itself.
int compareFloats(double a, double b) {
    // A NaN contributes 0 and a number 1, so NaN against 5 gives -1 and two NaNs give 0.
    if (std::isnan(a) || std::isnan(b)) return threeWay(!std::isnan(a), !std::isnan(b));
    return threeWay(a, b);
}

// Order of the kinds: null, numbers, booleans, texts.
int rank(Value::Kind k) {
    switch (k) {
        case Value::Kind::Null:
            return 0;
        case Value::Kind::Integer:
        case Value::Kind::Float:
        case Value::Kind::DateTime:
            return 1;
        case Value::Kind::Bool:
            return 2;
        case Value::Kind::Text:
            return 3;
    }
    return 0;
}

bool isEmptyText(const std::string* s) {
    return s != nullptr && s->empty();
}
}  // namespace

bool Value::isEmpty() const {
    // A text of blanks only is not empty here.
    return isNull() || isEmptyText(std::get_if<std::string>(&v_));
}

bool Value::asBool() const {
    switch (kind()) {
        case Kind::Null:
            return false;
        case Kind::Bool:
            return std::get<bool>(v_);
        case Kind::Integer:
            return std::get<std::int64_t>(v_) != 0;
        case Kind::Float:
            return std::get<double>(v_) != 0;
        case Kind::Text: {
            const std::string& text = std::get<std::string>(v_);
            const std::string word = upperCase(trim(text));
            // Other words throw, the texts "0" and "1" included, although the Integer kind accepts
            // any number.
            if (word.empty() || word == "FALSE" || word == "N") return false;
            if (word == "TRUE" || word == "S") return true;
            throw Error(messages::notBoolean(text));
        }
        case Kind::DateTime:
            break;
    }
    throw Error(messages::notBoolean(asString()));
}

std::int64_t Value::asInteger() const {
    switch (kind()) {
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Integer:
            return std::get<std::int64_t>(v_);
        case Kind::Float: {
            // 2.5 gives 3 and -2.5 gives -3. Infinities stay infinite and are caught by the range
            // test below.
            const double rounded = std::round(std::get<double>(v_));  // half away from zero
            if (std::isnan(rounded)) throw Error(messages::notInteger(asString()));
            // The limits are uneven because -2^63 fits in an int64 and 2^63 does not.
            if (rounded < -kTwoPow63 || rounded >= kTwoPow63)
                throw Error(messages::outOfRange(asString(), INT64_MIN, INT64_MAX));
            return static_cast<std::int64_t>(rounded);
        }
        case Kind::Text: {
            const std::string& text = std::get<std::string>(v_);
            // Only a text of length zero counts as 0. Blanks alone fail the parse and throw,
            // whereas asBool reads them as false. "2.5" throws too, although the Float 2.5 rounds.
            if (text.empty()) return 0;
            if (const auto n = tryTextToInt(text)) return *n;
            throw Error(messages::notInteger(text));
        }
        case Kind::DateTime:
            // A date-time has no integer form here, while asFloat returns its day count.
            break;
    }
    throw Error(messages::notInteger(asString()));
}

double Value::asFloat() const {
    switch (kind()) {
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(v_));
        case Kind::Float:
            return std::get<double>(v_);
        case Kind::DateTime:
            return std::get<zd::DateTime>(v_).days;
        case Kind::Text:
            break;
    }
    const std::string& text = std::get<std::string>(v_);
    if (text.empty()) return 0;
    if (const auto d = tryTextToFloat(text)) return *d;
    throw Error(messages::notNumber(text));
}

std::string Value::asString() const {
    switch (kind()) {
        case Kind::Null:
            return "";
        case Kind::Bool:
            return std::get<bool>(v_) ? "True" : "False";
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(v_));
        case Kind::Float:
            return floatToText(std::get<double>(v_));
        case Kind::DateTime:
            return dateTimeToText(std::get<zd::DateTime>(v_));
        case Kind::Text:
            break;
    }
    return std::get<std::string>(v_);
}

zd::DateTime Value::asDateTime() const {
    switch (kind()) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return zd::DateTime(static_cast<double>(std::get<std::int64_t>(v_)));
        case Kind::Float:
            return zd::DateTime(std::get<double>(v_));
        case Kind::DateTime:
            return std::get<zd::DateTime>(v_);
        case Kind::Text: {
            const std::string& text = std::get<std::string>(v_);
            return text.empty() ? zd::DateTime() : textToDateTime(text);
        }
        case Kind::Bool:
            break;
    }
    throw Error(messages::notDateTime(asString()));
}

bool operator==(const Value& a, const Value& b) {
    const bool aNumber = a.kind() == Value::Kind::Integer || a.kind() == Value::Kind::Float;
    const bool bNumber = b.kind() == Value::Kind::Integer || b.kind() == Value::Kind::Float;
    if (aNumber && bNumber && a.kind() != b.kind()) {
        const double d = std::get<double>(a.kind() == Value::Kind::Float ? a.v_ : b.v_);
        const std::int64_t i =
            std::get<std::int64_t>(a.kind() == Value::Kind::Integer ? a.v_ : b.v_);
        return !std::isnan(d) && compareIntFloat(i, d) == 0;
    }
    // Values of different kinds are unequal here, so a date-time never equals a number even where
    // compareValues returns 0 for the two.
    return a.v_ == b.v_;
}

int compareValues(const Value& a, const Value& b) {
    const int rankA = rank(a.kind()), rankB = rank(b.kind());
    if (rankA != rankB) return threeWay(rankA, rankB);
    switch (a.kind()) {
        case Value::Kind::Null:
            return 0;
        case Value::Kind::Bool:
            return threeWay(std::get<bool>(a.v_), std::get<bool>(b.v_));
        case Value::Kind::Text:
            // Compares bytes, so case counts and accented letters sort after "z". The outer call
            // reduces the result to -1, 0 or 1.
            return threeWay(std::get<std::string>(a.v_).compare(std::get<std::string>(b.v_)), 0);
        default:
            break;
    }
    const auto* ai = std::get_if<std::int64_t>(&a.v_);
    const auto* bi = std::get_if<std::int64_t>(&b.v_);
    // Compared as integers because doubles would merge neighbours such as 9007199254740992 and
    // 9007199254740993.
    if (ai && bi) return threeWay(*ai, *bi);
    // NaN is handled before compareIntFloat and sorts below the integer, in line with
    // compareFloats. A date-time takes part through its day count.
    if (ai) return std::isnan(b.asFloat()) ? 1 : compareIntFloat(*ai, b.asFloat());
    // The operands are swapped for compareIntFloat, so the sign is turned back.
    if (bi) return std::isnan(a.asFloat()) ? -1 : -compareIntFloat(*bi, a.asFloat());
    return compareFloats(a.asFloat(), b.asFloat());
}

}  // namespace zd

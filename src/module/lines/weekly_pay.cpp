/*
 * Keeps a contract's hour sums up to date as lines come and go, and derives the header's pay from
 * them.
 */
#include "module/lines/weekly_pay.h"

namespace zd::module {

// Zero hours still count as a line; only null does not.
void IntensitySums::add(const Value& dayHours, const Value& nightHours) {
    if (!dayHours.isNull()) {
        day += dayHours.asInteger();
        ++dayLines;
    }
    if (!nightHours.isNull()) {
        night += nightHours.asInteger();
        ++nightLines;
    }
}

// Must be given the values the line was added with, or the sums and counts drift apart.
void IntensitySums::remove(const Value& dayHours, const Value& nightHours) {
    if (!dayHours.isNull()) {
        day -= dayHours.asInteger();
        --dayLines;
    }
    if (!nightHours.isNull()) {
        night -= nightHours.asInteger();
        --nightLines;
    }
}

std::optional<std::int64_t> IntensitySums::total() const {
    // Both counts must be positive: day lines of 10 and 8 hours with no night value give no total,
    // not 18.
    if (dayLines <= 0 || nightLines <= 0) return std::nullopt;
    return day + night;
}

WeeklyPay payAfterLineSave(const WeeklyPay& before, double categoryValue,
                           std::optional<std::int64_t> total) {
    if (!total) return before;
    return {*total, baseSalary(categoryValue, static_cast<double>(*total))};
}

}  // namespace zd::module

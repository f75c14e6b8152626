#pragma once
// The header's weekly hours and base salary as a line save leaves them: one rule shared by
// the save itself and by the preview shown while a line is being edited.
//
// The weekly total is SUM(INT_DIUR) + SUM(INT_NOCT) over every line of the contract, with
// SQL's rules: each sum counts only the lines where the column is not null, and the total is
// null when either sum is (no line has a value in that column). A null total leaves the
// header as it was; otherwise the weekly hours become the total and the base salary the
// category value × total × 4 (an empty category value counts as 0).
#include <cstdint>
#include <optional>

#include "module/data/base_salary.h"
#include "platform/core/value.h"

namespace zd::module {

// The two column sums, kept with the count of lines each one counted.
struct IntensitySums {
    std::int64_t day = 0, night = 0;
    std::int64_t dayLines = 0, nightLines = 0;

    // One line's intensities in or out of the sums (a null value counts in neither).
    void add(const Value& dayHours, const Value& nightHours);
    void remove(const Value& dayHours, const Value& nightHours);
    // The weekly total; nullopt when it is null.
    std::optional<std::int64_t> total() const;
};

struct WeeklyPay {
    std::int64_t hours = 0;  // HOR_SEMA
    double salary = 0.0;     // SUE_BASI
};

// The header's pay after a line save, from its pay before and the contract's new total.
WeeklyPay payAfterLineSave(const WeeklyPay& before, double categoryValue,
                           std::optional<std::int64_t> total);

}  // namespace zd::module

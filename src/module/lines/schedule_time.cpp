/*
 * Converts date-times to clock parts, seconds of the day and whole hours, the units the schedule
 * lines are compared and counted in.
 */
#include "module/lines/schedule_time.h"

#include <cmath>

namespace zd::module {

ClockTime clockTime(DateTime value) {
    const DateTime::Parts p = value.parts();
    return {p.hour, p.minute, p.second, p.hour + p.minute / 60.0 + p.second / 3600.0};
}

int secondOfDay(DateTime value) {
    const ClockTime t = clockTime(value);
    return t.H * 3600 + t.M * 60 + t.S;
}

// Rounding to milliseconds comes first because times are fractions of a day, and a two-hour
// difference may fall just under 2 and be cut to 1. 07:00 to 09:50 is 10,200,000 ms, which gives
// 2.
int wholeHours(DateTime end, DateTime start) {
    constexpr double kMillisecondsPerDay = 86'400'000.0;
    const long long milliseconds = std::llround((end.days - start.days) * kMillisecondsPerDay);
    return static_cast<int>(milliseconds / 3'600'000);
}

}  // namespace zd::module

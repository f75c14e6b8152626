#pragma once
// The time arithmetic of schedule lines, in one place. A time of day is a date-time whose
// date part is zero; it is rounded to the nearest millisecond and split into hours H,
// minutes M and seconds S (the milliseconds are not looked at). T = H + M/60 + S/3600 in
// hours, compared with the 18:00:00 boundary between day-time and night-time hours.
#include "platform/core/datetime.h"

namespace zd::module {

struct ClockTime {
    int H = 0, M = 0, S = 0;
    double T = 0.0;  // hours
};

ClockTime clockTime(DateTime value);
// Whole hours of end - start: the difference rounded to the millisecond, minutes and
// seconds dropped (not rounded).
int wholeHours(DateTime end, DateTime start);

// The time of day of value in whole seconds since midnight, H*3600 + M*60 + S of clockTime.
int secondOfDay(DateTime value);

inline constexpr double kNightStartsAt = 18.0;

}  // namespace zd::module

#pragma once
// Date-time as a day count held in a double: whole days since 1899-12-30, the fraction is
// the time of day. Date part 0 = a time of day only; exactly 0 = "no time".
// A count before 1899-12-30 is negative: its whole part (toward zero) is the day and its
// fraction, taken as positive, still counts forward from that day's midnight, so -1.25 is
// 1899-12-29 06:00. The system itself only uses dates after 1900.
#include <cstdint>
#include <string>

namespace zd {

struct DateTime {
    double days = 0.0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(double d) : days(d) {}

    static DateTime fromDate(int year, int month, int day);                    // throws zd::Error
    static DateTime fromTime(int hour, int minute, int second, int msec = 0);  // throws zd::Error
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second,
                              int msec = 0);  // throws zd::Error
    // The date part of date with the time of day of time (the rule above for negatives).
    static DateTime combine(DateTime date, DateTime time);
    static DateTime now();    // workstation local date and time
    static DateTime today();  // workstation local date, time 00:00:00

    double datePart() const;  // whole days, toward zero (see above for negative counts)
    double timePart() const;  // fraction of the day, >= 0 (as positive for negative counts)
    bool isZero() const { return days == 0.0; }

    struct Parts {
        int year, month, day, hour, minute, second, msec;
    };
    // Broken down after rounding to the nearest millisecond (23:59:59.9996 is the next
    // day's 00:00:00.000). Throws zd::Error when the count lies outside the years
    // 0001..9999 or is not a number.
    Parts parts() const;

    friend bool operator==(DateTime a, DateTime b) { return a.days == b.days; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.days <=> b.days; }
};

}  // namespace zd

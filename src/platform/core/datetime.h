#pragma once
// Date-time as a day count held in a double: whole days since 1899-12-30, the fraction is
// the time of day. Date part 0 = a time of day only; exactly 0 = "no time".
#include <cstdint>
#include <string>

namespace zd {

struct DateTime {
    double days = 0.0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(double d) : days(d) {}

    static DateTime fromDate(int year, int month, int day);                 // throws zd::Error
    static DateTime fromTime(int hour, int minute, int second, int msec = 0);  // throws zd::Error
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second,
                              int msec = 0);
    static DateTime now();    // workstation local date and time
    static DateTime today();  // workstation local date, time 00:00:00

    double datePart() const;  // whole days (floor for negative values too)
    double timePart() const;  // fraction of the day, >= 0
    bool isZero() const { return days == 0.0; }

    struct Parts {
        int year, month, day, hour, minute, second, msec;
    };
    // Broken down after rounding to the nearest millisecond.
    Parts parts() const;

    friend bool operator==(DateTime a, DateTime b) { return a.days == b.days; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.days <=> b.days; }
};

}  // namespace zd

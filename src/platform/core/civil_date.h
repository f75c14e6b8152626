#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers. Day 0 is 1899-12-30, the origin
// of DateTime. Pure integer functions, no time zones; years 1..9999 are the valid range.
#include <cstdint>

namespace zd::civil {

struct Date {
    int year, month, day;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 when month is not 1..12
bool isValidDate(int year, int month, int day);

// Day number of a date (no validation: callers check with isValidDate first).
std::int64_t dayNumber(int year, int month, int day);
Date dateOfDayNumber(std::int64_t dayNumber);

}  // namespace zd::civil

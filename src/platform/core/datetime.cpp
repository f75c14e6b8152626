/*
 * Builds day counts from calendar and clock parts and breaks them down again. The from functions
 * check their parts and throw, combine joins a date and a time, and parts reverses the process
 * through whole milliseconds. Each step treats the fraction as a positive time of day, even when
 * the count is negative.
 */
#include "platform/core/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/civil_date.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd {

namespace {
constexpr std::int64_t kMsecPerDay = 86'400'000;
constexpr double kFirstDay = -693593;  // 0001-01-01
constexpr double kLastDay = 2958465;   // 9999-12-31

std::string number(int n) {
    return std::to_string(n);
}
}  // namespace

DateTime DateTime::fromDate(int year, int month, int day) {
    if (!civil::isValidDate(year, month, day))
        throw Error("La fecha (día " + number(day) + ", mes " + number(month) + ", año " +
                    number(year) + ") no es válida");
    return DateTime(static_cast<double>(civil::dayNumber(year, month, day)));
}

DateTime DateTime::fromTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        throw Error("La hora (" + number(hour) + " h, " + number(minute) + " min, " +
                    number(second) + " s, " + number(msec) + " ms) no es válida");
    // Milliseconds since midnight, at most 86,399,999, so the int arithmetic cannot overflow.
    // 06:00 gives 21,600,000, which is 0.25 of a day.
    const std::int64_t ms = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return DateTime(static_cast<double>(ms) / kMsecPerDay);
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             int msec) {
    return combine(fromDate(year, month, day), fromTime(hour, minute, second, msec));
}

DateTime DateTime::combine(DateTime date, DateTime time) {
    const double day = date.datePart();
    // Before day 0 the time is subtracted, which moves the fraction away from zero: day -1 with
    // 0.25 gives -1.25, where adding would give -0.75 and lose the day.
    return DateTime(day >= 0 ? day + time.timePart() : day - time.timePart());
}

DateTime DateTime::now() {
    using namespace std::chrono;
    const auto clock = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(clock);
    // Local time comes from whole seconds, so the milliseconds are taken separately from the same
    // clock reading; a second reading could fall in another second.
    const auto msec = duration_cast<milliseconds>(clock.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, static_cast<int>(msec));
}

DateTime DateTime::today() {
    return DateTime(now().datePart());
}

double DateTime::datePart() const {
    return std::trunc(days);
}

double DateTime::timePart() const {
    return std::fabs(days - std::trunc(days));
}

DateTime::Parts DateTime::parts() const {
    // The limits are a day wider than the constants and exclusive, because the fraction extends
    // beyond the day number: -693593.75 is still 0001-01-01, at 18:00.
    if (!(days > kFirstDay - 1 && days < kLastDay + 1))  // also refuses NaN
        throw Error("El valor " + floatToText(days) +
                    " está fuera del rango de fechas permitido (01/01/0001 a 31/12/9999)");
    std::int64_t date = static_cast<std::int64_t>(datePart());
    std::int64_t ms = std::llround(timePart() * kMsecPerDay);
    // Without this carry the hour could come out as 24. Adding a day is right for negative counts
    // too, since their time also runs forward from midnight.
    if (ms >= kMsecPerDay) {  // rounded up to the next midnight
        ms -= kMsecPerDay;
        ++date;
    }
    const civil::Date d = civil::dateOfDayNumber(date);
    const int msOfDay = static_cast<int>(ms);
    // Integer division peels off each unit: 3,723,004 ms gives 1 h, 2 min, 3 s and 4 ms.
    return {d.year,
            d.month,
            d.day,
            msOfDay / 3'600'000,
            msOfDay / 60'000 % 60,
            msOfDay / 1000 % 60,
            msOfDay % 1000};
}

}  // namespace zd

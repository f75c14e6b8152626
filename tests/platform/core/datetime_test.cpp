/*
 * Checks DateTime, a count of days in a double where 0 is 30 December 1899 and the fraction is the
 * time of day. The tests go from calendar parts to counts and back, and cover rounding, counts
 * below zero and the refusal of dates, times and counts outside the calendar.
 */
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/error.h"

using zd::DateTime;

namespace {

struct CivilCase {
    int year, month, day;
    double days;
};

TEST(DateTime, DayCountsOfCivilDates) {
    // 28 February 1900 is 60 and 1 March is 61, next to each other because 1900 has no leap day.
    // The last two rows are the ends of the accepted calendar, years 1 and 9999.
    const CivilCase cases[] = {
        {1899, 12, 30, 0},  {1899, 12, 31, 1},       {1900, 1, 1, 2},     {1900, 2, 28, 60},
        {1900, 3, 1, 61},   {2000, 2, 29, 36585},    {1970, 1, 1, 25569}, {2024, 7, 5, 45478},
        {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const CivilCase& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(DateTime::fromDate(c.year, c.month, c.day).days, c.days);
        const DateTime::Parts p = DateTime(c.days).parts();
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
    }
}

TEST(DateTime, ImpossibleDatesAndTimesAreRefused) {
    EXPECT_THROW(DateTime::fromDate(2024, 2, 30), zd::Error);
    EXPECT_THROW(DateTime::fromDate(2023, 2, 29), zd::Error);
    EXPECT_THROW(DateTime::fromDate(1900, 2, 29), zd::Error);  // not a leap year
    EXPECT_THROW(DateTime::fromDate(2024, 13, 1), zd::Error);
    EXPECT_THROW(DateTime::fromDate(2024, 0, 1), zd::Error);
    EXPECT_THROW(DateTime::fromDate(0, 1, 1), zd::Error);
    EXPECT_THROW(DateTime::fromTime(24, 0, 0), zd::Error);
    EXPECT_THROW(DateTime::fromTime(0, 60, 0), zd::Error);
    EXPECT_THROW(DateTime::fromTime(0, 0, 0, 1000), zd::Error);
    EXPECT_THROW(DateTime::fromTime(-1, 0, 0), zd::Error);
}

TEST(DateTime, PartsRoundToTheNearestMillisecond) {
    // 1e-12 of a day is under a ten-thousandth of a millisecond. Cutting instead of rounding would
    // show 17:59:59.999.
    const DateTime::Parts six = DateTime(0.75 - 1e-12).parts();
    EXPECT_EQ(six.year, 1899);
    EXPECT_EQ(six.day, 30);
    EXPECT_EQ(six.hour, 18);
    EXPECT_EQ(six.minute, 0);
    EXPECT_EQ(six.second, 0);
    EXPECT_EQ(six.msec, 0);

    // 23:59:59.9996 rounds up into the next day.
    const DateTime::Parts midnight = DateTime(45478 + 86399999.6 / 86400000).parts();
    EXPECT_EQ(midnight.day, 6);
    // None of the parts can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(midnight.hour + midnight.minute + midnight.second + midnight.msec, 0);

    const DateTime::Parts p = DateTime::fromParts(2024, 7, 5, 13, 45, 30, 250).parts();
    EXPECT_EQ(p.hour, 13);
    EXPECT_EQ(p.minute, 45);
    EXPECT_EQ(p.second, 30);
    EXPECT_EQ(p.msec, 250);
}

TEST(DateTime, NegativeCountsCountTheTimeForwardFromMidnight) {
    // Below zero the time is added away from zero: day -1 at 06:00 is -1 - 0.25 = -1.25, not
    // -0.75. datePart, timePart and combine must all keep to this, or times before the base date
    // come out mirrored.
    const DateTime t = DateTime::fromParts(1899, 12, 29, 6, 0, 0);
    EXPECT_EQ(t.days, -1.25);
    EXPECT_EQ(t.datePart(), -1);
    EXPECT_EQ(t.timePart(), 0.25);
    const DateTime::Parts p = t.parts();
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(DateTime::combine(DateTime(-1), DateTime(0.25)), t);
}

TEST(DateTime, CombineTakesTheDateOfOneAndTheTimeOfTheOther) {
    EXPECT_EQ(DateTime::combine(DateTime(45478.9), DateTime(0.5)).days, 45478.5);
    EXPECT_EQ(DateTime(45478.5).datePart(), 45478);
    EXPECT_EQ(DateTime(45478.5).timePart(), 0.5);
}

TEST(DateTime, CountsOutsideTheCalendarAreRefused) {
    EXPECT_THROW(DateTime(NAN).parts(), zd::Error);
    // In milliseconds 1e12 days is 8.64e19, more than a 64-bit integer holds, so the count has to
    // be refused before any such conversion.
    EXPECT_THROW(DateTime(1e12).parts(), zd::Error);
    EXPECT_THROW(DateTime(-1e12).parts(), zd::Error);
}

TEST(DateTime, TodayIsNowWithoutTheTime) {
    const DateTime today = DateTime::today();
    EXPECT_EQ(today.timePart(), 0);
    EXPECT_GT(today.days, 45000);  // after 2023
    EXPECT_LE(DateTime::now().days - today.days, 1.0);
}

}  // namespace

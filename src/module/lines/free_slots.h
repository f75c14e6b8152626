#pragma once
// Where a line of a number of whole hours fits in a teacher's week: every placement, on
// whole hours inside the company's working hours, that shares no time with another line of
// the teacher (the lines the clash warning compares, schedule_clashes.h: active lines with a
// day whose dates overlap the line's). A placement that runs past 18:00 is split there, as
// the line checks split a day: its day-time range ends at 18:00 and its night-time range
// starts there.
//
// The order is the clerk's most likely choice: the days on which the line's subject already
// has another line first, then the rest; within each, the earliest (Monday first, then by
// start).
#include <optional>
#include <string>
#include <vector>

#include "module/lines/teaching_line.h"

namespace zd::module {

// Whole hours of the day: placements start at `from` or later and end at `to` or earlier.
// Valid when 1 <= from < to <= 23: a start of 00:00 would read as no time at all, and a
// night-time range ends before midnight.
struct WorkingHours {
    int from = 6, to = 22;

    bool valid() const { return from >= 1 && from < to && to <= 23; }
    friend bool operator==(const WorkingHours&, const WorkingHours&) = default;
};

struct FreeSlot {
    int day = 0;              // 1 Monday .. 7 Sunday
    int start = 0, end = 0;   // seconds since midnight, on whole hours
    bool subjectDay = false;  // the subject has another line that day

    int dayHours() const;                      // whole hours before 18:00
    int nightHours() const;                    // whole hours from 18:00
    std::optional<DaySpan> dayTime() const;    // none when dayHours() is 0
    std::optional<DaySpan> nightTime() const;  // none when nightHours() is 0
    friend bool operator==(const FreeSlot&, const FreeSlot&) = default;
};

struct SlotRequest {
    // The line to place: its subject and dates count, its own spans do not (it moves).
    TeachingLine line;
    // The teacher's other lines: of the line's contract and of the other active contracts.
    std::vector<TeachingLine> others;
    int hours = 2;  // the length of a placement; none when below 1
    WorkingHours within;
    // Placements must keep a range the line already holds (the line checks let no range be
    // emptied): at least one day-time hour, at least one night-time hour.
    bool keepDayTime = false, keepNightTime = false;
};

// Every placement, in the order above; none when the working hours are not valid.
std::vector<FreeSlot> freeSlots(const SlotRequest& request);

// "Martes de 08:00 a 10:00".
std::string slotText(const FreeSlot& slot);

}  // namespace zd::module

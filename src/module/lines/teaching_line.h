#pragma once
// What the week picture and the clash check need of one schedule line: who teaches what,
// when in the week and between which dates. Texts are trimmed; times are whole seconds since
// midnight; dates are day counts.
//
// A line's day-time range (HIN_DIUR–HFI_DIUR) and night-time range (HIN_NOCT–HFI_NOCT) are
// spans of its day. The line checks keep a night-time range on the day it starts (its end is
// 18:00:00 or later and after its start), so no span passes midnight: a stored range without
// both ends, or whose end is not after its start, is no span at all (it takes no time and
// clashes with nothing). A start of 00:00:00 with an end is a span from midnight.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace zd::db {
class DataSet;
}

namespace zd::module {

// [start, end) in seconds since midnight: a span ending at 10:00 and one starting at 10:00
// share no time.
struct DaySpan {
    int start = 0, end = 0;
    bool night = false;  // the night-time range of its line
};

struct TeachingLine {
    std::string contract;  // NRO_CONT
    std::string subject, subjectName, group;
    int day = 0;  // 1 Monday .. 7 Sunday; 0 when DIA_SEMA holds no valid day
    std::optional<DaySpan> dayTime, nightTime;
    std::optional<double> firstDate, lastDate;  // FEC_INIC, FEC_FINA; none: unbounded
    bool active = true;                         // COD_FRAN is not "I"
    int row = -1;  // 0-based position in the line set it was read from; -1 from the server

    std::vector<DaySpan> spans() const;  // the day-time span first
};

// The span of a range from its start and end values (see above for when there is none).
std::optional<DaySpan> spanOf(const Value& start, const Value& end, bool night);

// The stored fields a line is read from.
inline constexpr std::array<const char*, 11> kTeachingLineFields = {
    "NRO_CONT", "COD_ASIG", "COD_GRUP", "DIA_SEMA", "HIN_DIUR", "HFI_DIUR",
    "HIN_NOCT", "HFI_NOCT", "FEC_INIC", "FEC_FINA", "COD_FRAN"};

// A line from a reader of those fields by name; the subject name and row are left for the
// caller.
TeachingLine teachingLine(const std::function<Value(const char* field)>& read);
// The same from the fields' values, in kTeachingLineFields' order (none copied).
TeachingLine teachingLineOf(const std::array<const Value*, kTeachingLineFields.size()>& values);
// The current record of a set with the line fields (the edit copy while editing), its
// subject name from DtfNmbAsignatura; row is the current position (-1 while inserting).
TeachingLine currentTeachingLine(const db::DataSet& lines);
// Stored row `index` of such a set, read without events or queries: the subject name is
// left empty.
TeachingLine storedTeachingLine(const db::DataSet& lines, int index);

}  // namespace zd::module

#pragma once
// When one teacher would be in two places at once. Two lines clash when they fall on the
// same day of the week, their date ranges (FEC_INIC–FEC_FINA, both days included, a missing
// end unbounded) share a day, and a span of one shares time with a span of the other —
// day-time and night-time spans alike. A span ending at 10:00 and one starting at 10:00 do
// not clash. Only active lines clash (COD_FRAN other than "I"); whether their contracts are
// active is for whoever gathers the lines (see teacher_lines.h).
#include <string>
#include <vector>

#include "module/lines/teaching_line.h"

namespace zd::module {

bool spansShareTime(const DaySpan& a, const DaySpan& b);
bool datesOverlap(const TeachingLine& a, const TeachingLine& b);

struct Clash {
    TeachingLine other;
    DaySpan mine, theirs;  // the first pair of spans that share time
};

// The lines of `others` that clash with `line`, in their order, one entry per line.
std::vector<Clash> clashesOf(const TeachingLine& line, const std::vector<TeachingLine>& others);

// "HH:mm a HH:mm" in the short time format (seconds shown only when not zero); another
// separator than " a " gives for instance "08:00–10:00".
std::string spanText(const DaySpan& span, const char* separator = " a ");

// "Contrato 8, FIS101 Física mecánica, grupo G1, Martes de 08:00 a 10:00": a line by
// contract, subject, group, day and the hours of `span`.
std::string describeLine(const TeachingLine& line, const DaySpan& span);

// The Yes/No question asked before a clashing line is saved: every clashing line named by
// contract, subject, group, day and hours (with the hours of the saved line it meets), then
// whether to save anyway.
std::string clashQuestion(const std::vector<Clash>& clashes);

}  // namespace zd::module

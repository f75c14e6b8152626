/*
 * Finds the lines that would put one teacher in two places and words the question put to the
 * clerk. clashesOf() narrows the candidates by state, day and dates before comparing spans, and
 * keeps the pair of spans that met. clashQuestion() then prints that pair through describeLine()
 * and spanText(), so the hours shown are the ones that caused the clash.
 */
#include "module/lines/schedule_clashes.h"

#include <limits>

#include "module/data/schedule_vocabulary.h"
#include "platform/core/format_settings.h"

namespace zd::module {
namespace {

// Splits seconds since midnight: 29700 is 8 h, 15 min, 0 s and takes the short format, while 29730
// has 30 s left and takes the long one.
std::string clockText(int second) {
    const int h = second / 3600, m = second / 60 % 60, s = second % 60;
    const std::string& pattern = formatSettings().shortTime;
    return formatDateTime(s == 0 ? pattern : formatSettings().longTime,
                          DateTime::fromTime(h, m, s));
}

}  // namespace

// Both comparisons are strict, so spans that only touch do not meet: for 28800–36000 and
// 36000–43200, 36000 < 36000 is false.
bool spansShareTime(const DaySpan& a, const DaySpan& b) {
    return a.start < b.end && b.start < a.end;
}

// An open start counts as the lowest double and an open end as the highest, so one comparison
// serves all cases. Here <= makes a shared last day count: 45000–45010 overlaps 45010 with no end.
bool datesOverlap(const TeachingLine& a, const TeachingLine& b) {
    constexpr double lowest = std::numeric_limits<double>::lowest();
    constexpr double highest = std::numeric_limits<double>::max();
    return a.firstDate.value_or(lowest) <= b.lastDate.value_or(highest) &&
           b.firstDate.value_or(lowest) <= a.lastDate.value_or(highest);
}

// Nothing here recognises `line` itself among `others`; the caller must leave it out or it can
// clash with itself.
std::vector<Clash> clashesOf(const TeachingLine& line, const std::vector<TeachingLine>& others) {
    std::vector<Clash> found;
    // Day 0 has to stop here, or the equality below would match it with other lines of day 0.
    if (!line.active || line.day == 0) return found;
    for (const TeachingLine& other : others) {
        if (!other.active || other.day != line.day || !datesOverlap(line, other)) continue;
        bool clashed = false;
        for (const DaySpan& mine : line.spans()) {
            for (const DaySpan& theirs : other.spans()) {
                // Once a pair is found the flag skips the remaining ones, which keeps one entry
                // per line however many spans meet.
                if (clashed || !spansShareTime(mine, theirs)) continue;
                found.push_back({other, mine, theirs});
                clashed = true;
            }
        }
    }
    return found;
}

std::string describeLine(const TeachingLine& line, const DaySpan& span) {
    std::string subject = line.subject;
    if (!line.subjectName.empty()) subject += " " + line.subjectName;
    std::string text = "Contrato " + line.contract + ", " + subject;
    if (!line.group.empty()) text += ", grupo " + line.group;
    return text + ", " + dayName(line.day) + " de " + spanText(span);
}

std::string spanText(const DaySpan& span, const char* separator) {
    return clockText(span.start) + separator + clockText(span.end);
}

// Meant for a list that is not empty; an empty one would read as a clash with 0 lines.
std::string clashQuestion(const std::vector<Clash>& clashes) {
    std::string text = clashes.size() == 1
                           ? "Esta línea se cruza con otra línea del mismo docente:\n"
                           : "Esta línea se cruza con " + std::to_string(clashes.size()) +
                                 " líneas del mismo docente:\n";
    for (const Clash& clash : clashes)
        text += "\n- " + describeLine(clash.other, clash.theirs) +
                " (esta línea: " + spanText(clash.mine) + ")";
    return text + "\n\n¿Desea guardarla de todos modos?";
}

}  // namespace zd::module

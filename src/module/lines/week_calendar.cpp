/*
 * Turns a teacher's stored timetable lines into weekly calendar events. One query brings the rows;
 * those of the wanted contracts become StoredLine records, which are sorted and numbered so that
 * each event can be given a repeatable uid. Each usable line then gets its date range, its first
 * weekday within that range and one event per span. The numbering relies on the sort, and it
 * counts lines that yield no event too.
 */
#include "module/lines/week_calendar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "module/lines/teaching_line.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

// The outer joins keep a line whose contract or subject row is missing, with null in the joined
// columns. The query fixes no order, so the code sorts the rows itself before numbering them.
constexpr const char* kCalendarLinesSql =
    "SELECT L.NRO_CONT, L.COD_ASIG, A.NOM_ASIG, L.COD_GRUP, L.COD_SUBG, L.NUM_CICL,\r\n"
    "       L.DIA_SEMA, L.HIN_DIUR, L.HFI_DIUR, L.HIN_NOCT, L.HFI_NOCT, L.FEC_INIC,\r\n"
    "       L.FEC_FINA, L.COD_FRAN, C.IND_ACTI, C.FEC_INGR, C.FEC_VENC\r\n"
    "FROM NM_DDHOD L\r\n"
    "LEFT JOIN NM_CONTR C ON C.COD_EMPR = L.COD_EMPR AND C.COD_EMPL = L.COD_EMPL\r\n"
    "                     AND C.NRO_CONT = L.NRO_CONT\r\n"
    "LEFT JOIN NM_DASIG A ON A.COD_EMPR = L.COD_EMPR AND A.COD_ASIG = L.COD_ASIG\r\n"
    "WHERE L.COD_EMPR = :COD_EMPR\r\n"
    "AND L.COD_EMPL = :COD_EMPL\r\n";

// A line with what the calendar needs beyond TeachingLine: the rest of its uid key and the
// contract dates that narrow its own dates.
struct StoredLine {
    TeachingLine line;
    std::string subgroup, cycle;
    std::optional<double> contractStart, contractEnd;
};

// A null date means no limit on that side. Dropping the time of day lets the later comparisons
// work on whole days, so a line may still fall on its last date.
std::optional<double> dateOf(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.asDateTime().datePart();
}

// The later (or earlier) of two optional dates.
std::optional<double> bound(std::optional<double> a, std::optional<double> b, bool later) {
    // A missing date sets no limit, so the other one decides alone; the result is empty only when
    // both are missing.
    if (!a) return b;
    if (!b) return a;
    return later ? std::max(*a, *b) : std::min(*a, *b);
}

int weekdayOf(double date) {  // 1 Monday .. 7 Sunday; day 0 (1899-12-30) was a Saturday
    // floor keeps a moment before day 0 on its own date, where a cast would round towards zero.
    // The second + 7 keeps the remainder from going negative: day 2 gives (2 + 5) % 7 = 0, so 1,
    // Monday, and day -6 gives -1, then 6, so 7, Sunday.
    const auto days = static_cast<long long>(std::floor(date));
    return static_cast<int>(((days + 5) % 7 + 7) % 7) + 1;
}

// Letters and digits as they are; every other byte as %XX, so '-' separates the parts.
std::string uidPart(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string part;
    // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 for accented letters too;
    // a negative value would index outside hex. "A-1" becomes "A%2D1", which cannot be taken for
    // two parts.
    for (const unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            part += static_cast<char>(c);
        } else {
            part += '%';
            part += hex[c >> 4];
            part += hex[c & 15];
        }
    }
    return part;
}

// The lines of one contract that share subject, group, subgroup and cycle, numbered in
// the order of their day and hours: the number is the uid's only part a line does not
// carry.
using LineKey = std::tuple<std::string, std::string, std::string, std::string, std::string>;

LineKey keyOf(const StoredLine& l) {
    return {l.line.contract, l.line.subject, l.line.group, l.subgroup, l.cycle};
}

// The order of lines that share a key: day, day-time start, night-time start, then dates. A
// missing range counts as -1, so it sorts before one that starts at midnight (0), and a missing
// date counts as 0.
auto placeOf(const StoredLine& l) {
    const auto startOf = [](const std::optional<DaySpan>& s) { return s ? s->start : -1; };
    return std::make_tuple(l.line.day, startOf(l.line.dayTime), startOf(l.line.nightTime),
                           l.line.firstDate.value_or(0), l.line.lastDate.value_or(0));
}

// The subgroup is named only under a group. With group G1, subgroup 2 and contract 8, a night span
// reads "Grupo G1, subgrupo 2", "Contrato 8" and "Horario nocturno" on three lines.
std::string descriptionOf(const StoredLine& l, bool night) {
    std::string text;
    if (!l.line.group.empty()) {
        text += "Grupo " + l.line.group;
        if (!l.subgroup.empty()) text += ", subgrupo " + l.subgroup;
        text += "\n";
    }
    return text + "Contrato " + l.line.contract + "\n" +
           (night ? "Horario nocturno" : "Horario diurno");
}

// Splits seconds since midnight into a clock time: 27000 gives 27000 / 3600 = 7 hours, 450 % 60 =
// 30 minutes and 0 seconds, so 07:30:00.
DateTime at(double date, int second) {
    return DateTime::combine(DateTime(date),
                             DateTime::fromTime(second / 3600, second / 60 % 60, second % 60));
}

}  // namespace

TeacherCalendar readTeacherCalendar(server::Connection& server, int company, const Value& teacher,
                                    const std::string& contract, bool allActiveContracts,
                                    DateTime today) {
    const server::ResultSet rows = server.open(
        "DtsPHorarioDocente", kCalendarLinesSql,
        {{"COD_EMPR", DataType::SmallInt, company}, {"COD_EMPL", DataType::Float, teacher}});
    // Finds columns by name, so the order of the SELECT list does not matter. It runs only while a
    // row is being read: a missing column raises the error, but an empty result gives an empty
    // calendar without any check.
    auto columnOf = [&](const char* name) {
        for (std::size_t i = 0; i < rows.columns.size(); ++i)
            if (sameText(rows.columns[i].name, name)) return i;
        throw Error("La consulta del horario del docente no trae la columna " + std::string(name));
    };
    const std::string wanted = trim(contract);

    std::vector<StoredLine> stored;
    for (const std::vector<Value>& row : rows.rows) {
        auto read = [&](const char* name) { return row[columnOf(name)]; };
        StoredLine l;
        l.line = teachingLine(read);
        l.line.subjectName = trim(read("NOM_ASIG").asString());
        l.subgroup = trim(read("COD_SUBG").asString());
        l.cycle = trim(read("NUM_CICL").asString());
        l.contractStart = dateOf(read("FEC_INGR"));
        l.contractEnd = dateOf(read("FEC_VENC"));
        // With allActiveContracts the contract argument is ignored and the contract's state
        // decides. Otherwise only the number counts, so an inactive contract can be exported by
        // naming it.
        const bool wantedContract = allActiveContracts ? trim(read("IND_ACTI").asString()) == "A"
                                                       : l.line.contract == wanted;
        if (wantedContract) stored.push_back(std::move(l));
    }
    // Brings the lines of one key into the order that gives them their numbers. The sort is
    // stable, so lines equal in key and place keep the order in which the server sent them.
    std::stable_sort(stored.begin(), stored.end(), [](const StoredLine& a, const StoredLine& b) {
        return std::make_pair(keyOf(a), placeOf(a)) < std::make_pair(keyOf(b), placeOf(b));
    });

    TeacherCalendar calendar;
    const std::string owner =
        "hd-" + std::to_string(company) + "-" + uidPart(sqlNumber(teacher.asFloat())) + "-";
    std::map<LineKey, int> numbers;
    for (const StoredLine& l : stored) {
        // Counts from 1 within each key, and before the checks below: an inactive line, or one
        // without day or hours, still uses up its number. Were it skipped first, deactivating one
        // line would renumber those after it and change their uids.
        const int number = ++numbers[keyOf(l)];
        if (!l.line.active || l.line.day == 0 || l.line.spans().empty()) continue;
        // The later start wins, and today serves only when neither the contract nor the line has
        // one.
        const double first =
            bound(l.contractStart, l.line.firstDate, true).value_or(today.datePart());
        const std::optional<double> last = bound(l.contractEnd, l.line.lastDate, false);
        // Moves forward 0 to 6 days to the line's weekday, never back before the start. From a
        // Wednesday (3), a Monday line (1) gives (1 - 3 + 7) % 7 = 5 days, the next Monday; a
        // Wednesday line gives 0.
        const double firstDay = first + (l.line.day - weekdayOf(first) + 7) % 7;
        // A range can be too short to hold the weekday: from Wednesday to Friday of one week, the
        // first Monday is already past the end. Such a line is counted instead of becoming an
        // event. Without an end the test never applies.
        if (last && firstDay > *last) {
            ++calendar.linesLeftOut;
            continue;
        }
        for (const DaySpan& span : l.line.spans()) {
            CalendarEvent event;
            // The range suffix tells the two events of one line apart, since they share everything
            // before it, the number included.
            event.uid = owner + uidPart(l.line.contract) + "-" + uidPart(l.line.subject) + "-" +
                        uidPart(l.line.group) + "-" + uidPart(l.subgroup) + "-" + uidPart(l.cycle) +
                        "-" + std::to_string(number) + (span.night ? "-nocturna" : "-diurna") +
                        "@horario-docentes";
            event.summary = !l.line.subjectName.empty() ? l.line.subjectName
                            : !l.line.subject.empty()   ? l.line.subject
                                                        : "Sin asignatura";
            event.description = descriptionOf(l, span.night);
            event.start = at(firstDay, span.start);
            event.end = at(firstDay, span.end);
            if (last) event.lastDay = DateTime(*last);
            calendar.events.push_back(std::move(event));
        }
    }
    // The uid settles events that start at the same moment, so their order does not depend on how
    // the lines were grouped above.
    std::sort(calendar.events.begin(), calendar.events.end(),
              [](const CalendarEvent& a, const CalendarEvent& b) {
                  return std::tie(a.start.days, a.uid) < std::tie(b.start.days, b.uid);
              });
    return calendar;
}

// Uses the same number text and escaping as the uids, so a character such as a decimal point
// becomes %XX and cannot be mistaken for the start of the extension.
std::string calendarFileName(const Value& teacher) {
    return "horario-" + uidPart(sqlNumber(teacher.asFloat())) + ".ics";
}

}  // namespace zd::module

/*
 * Turns a ContractSpec into database rows and derives what the spec leaves out: whole hours from
 * the time ranges, weekly hours and base pay from those, and the expiry from the lines' last
 * dates. writeContract leads: the contract and its category, then the header and its lines. Header
 * and lines both count hours through wholeHours, so the stored weekly total equals the sum of the
 * stored line hours, and a range that breaks the 18:00 rule throws.
 */
#include "server/demo/demo_schedule.h"

#include <algorithm>

#include "platform/core/datetime.h"
#include "platform/core/error.h"

namespace zd::server::demo {

namespace {

// A fixed time, not the clock, so each load writes the same audit columns.
const Value kAuditTime(DateTime::fromParts(2026, 1, 20, 10, 30, 0));

int minutes(int hour, int minute) {
    return hour * 60 + minute;
}

// Whole hours of a range; 0 for an empty one. Checks the range lies on its side of 18:00.
int wholeHours(const HourRange& r, bool night) {
    // An absent range leaves before the check, which lets callers pass both ranges of a line
    // without testing them first.
    if (r.empty()) return 0;
    const int from = minutes(r.fromHour, r.fromMinute), to = minutes(r.toHour, r.toMinute);
    const int six = minutes(18, 0);
    // A day range may end at 18:00 and a night range may start there, so 17:00 to 19:00 is refused
    // on either side and must be split in two. A night range cannot pass midnight: 22:00 to 01:00
    // has its end before its start.
    const bool valid = to > from && (night ? from >= six && to > six && r.toHour <= 23 : to <= six);
    if (!valid) throw Error("Datos de demostración: franja horaria fuera de la regla de las 18:00");
    // Integer division drops a part hour: 7:00 to 8:30 is 90 minutes and counts as 1.
    return (to - from) / 60;
}

// An absent range gives an empty Value, so it cannot be mistaken for one at 0:00.
Value hour(int h, int m, bool set) {
    return set ? timeOfDay(h, m) : Value();
}

void writeLine(DemoWriter& out, const ContractSpec& c, const LineSpec& l) {
    // Both ranges are checked before the insert, so a bad line throws without being written.
    const int dayHours = wholeHours(l.dayHours, false), nightHours = wholeHours(l.nightHours, true);
    // n also chooses the concept: a line with any night range gets 106, even if it has day hours
    // too, and a day-only line gets 105.
    const bool d = !l.dayHours.empty(), n = !l.nightHours.empty();
    // The subgroup decides three columns together: without one the line is level "1", "Pregrado"
    // and has an empty COD_SUBG; with one it is level "2", "Posgrado" and carries the subgroup.
    out.insert("NM_DDHOD", {{"ACT_USUA", "ADMIN"},
                            {"ACT_HORA", kAuditTime},
                            {"ACT_ESTA", "A"},
                            {"COD_EMPR", c.company},
                            {"COD_EMPL", c.teacher},
                            {"NRO_CONT", c.number},
                            {"COD_ASIG", l.subject},
                            {"HIN_DIUR", hour(l.dayHours.fromHour, l.dayHours.fromMinute, d)},
                            {"HFI_DIUR", hour(l.dayHours.toHour, l.dayHours.toMinute, d)},
                            {"INT_DIUR", dayHours},
                            {"HIN_NOCT", hour(l.nightHours.fromHour, l.nightHours.fromMinute, n)},
                            {"HFI_NOCT", hour(l.nightHours.toHour, l.nightHours.toMinute, n)},
                            {"INT_NOCT", nightHours},
                            {"COD_GRUP", l.group},
                            {"HOR_EXAM", 2},
                            {"COD_COHE", 110},
                            {"COD_CCOS", l.costCentre},
                            {"COD_COGN", n ? 106 : 105},
                            {"DIA_SEMA", std::string(1, l.day)},
                            {"HOR_CONT", l.contracted},
                            {"NIV_ASIG", l.subgroup.empty() ? "1" : "2"},
                            {"PRO_ACAD", l.subgroup.empty() ? "Pregrado" : "Posgrado"},
                            {"NUM_SEME", "1"},
                            {"COD_SUBG", l.subgroup.empty() ? Value() : Value(l.subgroup)},
                            {"NUM_CICL", l.cycle},
                            {"NOM_MPIO", "Medellín"},
                            {"FEC_INIC", l.first},
                            {"FEC_FINA", l.last},
                            {"NOM_JORN", l.shift},
                            {"PER_ACAD", "2026-1"},
                            {"HOR_SALD", 0},
                            {"UNI_ACAD", "Facultad de Ingeniería"},
                            {"COD_FRAN", "A"},
                            {"ACT_IVID", "Docencia directa"},
                            {"POR_CENT", 100.0},
                            {"FEC_CARG", l.first}});
}

// Each range is rounded down before adding, as in the line rows: two ranges of 90 minutes give 2
// hours, not 3.
int weeklyHours(const ContractSpec& c) {
    int total = 0;
    for (const auto& l : c.lines)
        total += wholeHours(l.dayHours, false) + wholeHours(l.nightHours, true);
    return total;
}

// The spec's own expiry counts only when there are no lines; otherwise the latest last date
// replaces it, even if it is earlier.
Value latestLastDate(const ContractSpec& c) {
    if (c.lines.empty()) return c.expiry;
    Value latest = c.lines.front().last;
    for (const auto& l : c.lines)
        if (l.last.asFloat() > latest.asFloat()) latest = l.last;
    return latest;
}

Value optionalText(const std::string& text) {
    return text.empty() ? Value() : Value(text);
}

// Takes the expiry from writeContract so that the header and the contract row hold the same date.
void writeHeader(DemoWriter& out, const ContractSpec& c, const Value& expiry) {
    const int hours = weeklyHours(c);
    const Placement& p = c.placement;
    // Tree 0 means the contract has no place in a tree, and then all the tree and level columns
    // stay empty.
    const bool placed = p.tree != 0;
    // A level of 0 is also written as empty, so a placement may stop above the third level.
    const auto level = [&](std::size_t i) {
        return placed && p.levels[i] ? Value(p.levels[i]) : Value();
    };
    // PER_ACAD follows the entry month: January to June give "1", the rest "2". SUE_BASI is
    // category value × weekly hours × 4, so a contract without hours has a base pay of 0.
    out.insert("NM_DHODO", {{"ACT_USUA", "ADMIN"},
                            {"ACT_HORA", kAuditTime},
                            {"ACT_ESTA", "A"},
                            {"COD_EMPR", c.company},
                            {"COD_EMPL", c.teacher},
                            {"NRO_CONT", c.number},
                            {"COD_CARG", c.position},
                            {"COD_CCOS", c.costCentre},
                            {"COD_TNOM", c.payrollClass},
                            {"FEC_REIN", c.entry},
                            {"PER_ACAD", c.entry.asDateTime().parts().month <= 6 ? "1" : "2"},
                            {"FEC_VENC", expiry},
                            {"COD_CADO", c.category},
                            {"HOR_SEMA", hours},
                            {"SUE_BASI", c.categoryValue * hours * 4},
                            {"IND_ACTI", std::string(1, c.active)},
                            {"COD_ARBO", placed ? Value(p.tree) : Value()},
                            {"IDE_ARBO", placed ? Value("BI") : Value()},
                            {"COD_NIV1", level(0)},
                            {"COD_NIV2", level(1)},
                            {"COD_NIV3", level(2)},
                            {"RMT_NIVE", placed ? Value(p.node) : Value()},
                            {"LIQ_NOVE", "S"},
                            {"HOR_SALD", c.balance},
                            {"COD_CENT", optionalText(c.centre)},
                            {"COD_AREA", optionalText(c.area)},
                            {"COD_DPTO", optionalText(c.department)}});
}

}  // namespace

// names and surnames have the same type, so swapped arguments would compile and fill the wrong
// columns.
void writeTeacher(DemoWriter& out, int company, double id, const std::string& names,
                  const std::string& surnames, const std::string& internalCode) {
    out.insert("BI_EMPLE", {{"COD_EMPR", company},
                            {"COD_EMPL", id},
                            {"NOM_EMPL", names},
                            {"APE_EMPL", surnames},
                            {"COD_INTE", internalCode},
                            {"TIP_DOCU", "C"}});
}

void writeContract(DemoWriter& out, const ContractSpec& c) {
    const Value expiry = latestLastDate(c);
    out.insert("NM_CONTR", {{"COD_EMPR", c.company},
                            {"COD_EMPL", c.teacher},
                            {"NRO_CONT", c.number},
                            {"COD_CARG", c.position},
                            {"COD_CCOS", c.costCentre},
                            {"COD_TNOM", c.payrollClass},
                            {"FEC_INGR", c.entry},
                            {"FEC_VENC", expiry},
                            {"TIP_REMU", std::string(1, c.payType)},
                            {"IND_ACTI", std::string(1, c.active)}});
    // Written even when there is no header, so a contract without a schedule still has its
    // category.
    out.insert("NM_DRDOC", {{"COD_EMPR", c.company},
                            {"COD_EMPL", c.teacher},
                            {"NRO_CONT", c.number},
                            {"COD_CADO", c.category}});
    // Without a header the lines are not written either, though any in the spec have already set
    // the expiry above.
    if (!c.withHeader) return;
    writeHeader(out, c, expiry);
    for (const auto& l : c.lines) writeLine(out, c, l);
}

}  // namespace zd::server::demo

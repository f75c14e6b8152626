// The checks of a schedule line's fields: codes that must exist, the day of the week, and the
// day-time / night-time hour ranges split at 18:00:00 with their whole hours. Each is written
// once over the line's values (line_values.h); the handlers bound to the line set's fields
// run it on the record being typed, a batch on its plain line.
#include <array>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"
#include "module/lines/line_values.h"
#include "module/lines/schedule_time.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/dataset.h"

namespace zd::module {
namespace {

// The proposed or stored time as the messages write it; an empty value reads 00:00:00.
std::string timeText(const Value& value) {
    return timeToText(value.asDateTime());
}

// The field's check run on the record being typed: the field reads as the proposed value.
void checkTyped(LineRules& rules, LineRules::LineCheck check, db::Field& field) {
    // The line wraps the set that owns the field, so whatever the check computes lands in the same
    // record.
    RecordLine line(field.dataSet());
    (rules.*check)(field.value(), line);
}

}  // namespace

// Ties each checked field to its handler for typing and its rule for batches. Batches find their
// rules only through this table, so a check missing here would not apply to their lines.
const std::vector<LineRules::CheckedField>& LineRules::checkedFields() {
    static const std::vector<CheckedField> fields = {
        // The subject too: a line must refer to a subject that exists.
        {"COD_ASIG", &LineRules::QryNmDdhodCOD_ASIGValidate, &LineRules::checkSubject},
        {"COD_COHE", &LineRules::QryNmDdhodCOD_COHEValidate, &LineRules::checkExamConcept},
        {"COD_CCOS", &LineRules::QryNmDdhodCOD_CCOSValidate, &LineRules::checkCostCentre},
        {"COD_COGN", &LineRules::QryNmDdhodCOD_COGNValidate, &LineRules::checkNewsConcept},
        {"DIA_SEMA", &LineRules::QryNmDdhodDIA_SEMAValidate, &LineRules::checkWeekDay},
        {"HIN_DIUR", &LineRules::QryNmDdhodHIN_DIURValidate, &LineRules::checkDayStart},
        {"HFI_DIUR", &LineRules::QryNmDdhodHFI_DIURValidate, &LineRules::checkDayEnd},
        {"HIN_NOCT", &LineRules::QryNmDdhodHIN_NOCTValidate, &LineRules::checkNightStart},
        {"HFI_NOCT", &LineRules::QryNmDdhodHFI_NOCTValidate, &LineRules::checkNightEnd},
    };
    return fields;
}

// The name must match exactly, case included. LineLayout calls this once per field and keeps the
// result, so the table is not searched for each cell.
LineRules::LineCheck LineRules::lineCheckOf(const std::string& field) {
    for (const CheckedField& checked : checkedFields())
        if (field == checked.field) return checked.check;
    return nullptr;
}

// The key is the company first and then the code, so a code is looked up within the current
// company. The noun opens the message, as in "El Centro de Costo [12] ... No Existe."
void LineRules::checkLineCode(const Value& code, db::ClientDataSet& reference, const char* noun) {
    // An empty code refers to nothing and passes; whether the field may stay empty is not decided
    // here.
    if (code.isNull()) return;
    const std::array<Value, 2> key{Value(companyCode()), code};
    if (!lookUpReference(reference, key))
        throw Error(std::string(noun) + " [" + code.asString() + "] ... No Existe.");
}

void LineRules::checkSubject(const Value& code, LineValues&) {
    checkLineCode(code, QryNmDasig, "La Asinatura");
}
void LineRules::checkExamConcept(const Value& code, LineValues&) {
    checkLineCode(code, QryNmConce, "El Concepto Hora Examen");
}
void LineRules::checkCostCentre(const Value& code, LineValues&) {
    checkLineCode(code, QryGnCcost, "El Centro de Costo");
}
// Looks in the same reference table as the exam concept; only the noun in the message differs.
void LineRules::checkNewsConcept(const Value& code, LineValues&) {
    checkLineCode(code, QryNmConce, "El Concepto a Generar Novedades");
}

// A day is valid when dayName has a name for its text. Unlike the codes above, an empty day gets
// no exemption here.
void LineRules::checkWeekDay(const Value& day, LineValues&) {
    if (dayName(day.asString()).empty())
        throw Error("El Dato [" + day.asString() + "] ... No Corresponde a un Día de la Semana.");
}

// Accepts starts up to and including 18:00:00: 17:59:59 passes and 18:00:01 is refused as night
// time. An empty start reads 00:00:00 and passes.
void LineRules::checkDayStart(const Value& start, LineValues&) {
    const ClockTime t = clockTime(start.asDateTime());
    if (t.H <= 17 || (t.H == 18 && t.M == 0 && t.S == 0)) return;
    throw Error("Esta Hora [" + timeText(start) + "] ... Corresponde a Horario Nocturno.");
}

// The start is read from the line, so it must be entered before the end. For 14:00 to 16:00 the
// end is not past 18:00:00 and is later than the start, so INT_DIUR becomes 2.
void LineRules::checkDayEnd(const Value& end, LineValues& line) {
    const Value start = line.value("HIN_DIUR");
    if (start.isNull()) throw Error("Tiene que Asignar Primero la Hora Inicio Diurna.");
    const ClockTime t = clockTime(end.asDateTime());
    // An end at exactly 18:00:00 still belongs to the day; 18:00:01 does not.
    if (t.H > 18 || t.T > kNightStartsAt)
        throw Error("Esta Hora [" + timeText(end) + "] ... Corresponde a Horario Nocturno.");
    // Equal times are refused too, so wholeHours below is given an end later than its start.
    if (end.asDateTime().days <= start.asDateTime().days)
        throw Error("La Hora Final Diurna [" + timeText(end) +
                    "] ... No Puede Ser Menor o Igual a la Hora Inicial Diurna [" +
                    timeText(start) + "].");
    // Set after every refusal above, so a refused end leaves the hours as they were. On a plain
    // line this write happens before the end itself is stored.
    line.set("INT_DIUR", wholeHours(end.asDateTime(), start.asDateTime()));
}

// 18:00:00 is accepted here as well as by checkDayStart: the boundary may open a night range or
// close a day range.
void LineRules::checkNightStart(const Value& start, LineValues&) {
    if (clockTime(start.asDateTime()).H < 18)
        throw Error("Esta Hora [" + timeText(start) + "] ... Corresponde a Horario Diurno.");
}

// Mirrors checkDayEnd on the other side of 18:00:00, again with the start entered first. A night
// range stays within one day: an end past midnight, such as 00:30, is refused as day time.
void LineRules::checkNightEnd(const Value& end, LineValues& line) {
    const Value start = line.value("HIN_NOCT");
    if (start.isNull()) throw Error("Tiene que Asignar Primero la Hora Inicio Nocturna.");
    const ClockTime t = clockTime(end.asDateTime());
    if (t.T < kNightStartsAt)
        throw Error("Esta Hora [" + timeText(end) + "] ... Corresponde a Horario Diurno.");
    // No night start is accepted before 18:00:00, so an end at exactly that time could not be
    // later than its start; it gets its own message.
    if (t.T == kNightStartsAt)
        throw Error("La Hora Final Nocturna [" + timeText(end) +
                    "] ... No Puede Ser Igual a la Hora Inicial Nocturna [" + timeText(start) +
                    "].");
    // Catches the ends after 18:00:00 that do not follow the start, such as 19:00 for a start at
    // 20:00.
    if (end.asDateTime().days <= start.asDateTime().days)
        throw Error("La Hora Final Nocturna [" + timeText(end) +
                    "] ... No Puede Ser Menor o Igual a la Hora Inicial Nocturna [" +
                    timeText(start) + "].");
    // For 18:00 to 21:00 this sets 3. As with the day hours, nothing is written when the end is
    // refused.
    line.set("INT_NOCT", wholeHours(end.asDateTime(), start.asDateTime()));
}

// This handler and those below differ only in the rule they pass. Each must pass the rule that its
// field has in checkedFields, or typed lines and batch lines would be checked differently.
void LineRules::QryNmDdhodCOD_COHEValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkExamConcept, f);
}
void LineRules::QryNmDdhodCOD_CCOSValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkCostCentre, f);
}
void LineRules::QryNmDdhodCOD_COGNValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkNewsConcept, f);
}
void LineRules::QryNmDdhodCOD_ASIGValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkSubject, f);
}
void LineRules::QryNmDdhodDIA_SEMAValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkWeekDay, f);
}
void LineRules::QryNmDdhodHIN_DIURValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkDayStart, f);
}
// The whole hours are written through the record's own field, so the set's events run for INT_DIUR
// as well.
void LineRules::QryNmDdhodHFI_DIURValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkDayEnd, f);
}
void LineRules::QryNmDdhodHIN_NOCTValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkNightStart, f);
}
// Reads HIN_NOCT from the record being typed, so the clerk is refused here until that start is
// filled in.
void LineRules::QryNmDdhodHFI_NOCTValidate(db::Field& f) {
    checkTyped(*this, &LineRules::checkNightEnd, f);
}

}  // namespace zd::module

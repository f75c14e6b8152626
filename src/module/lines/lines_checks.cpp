// The checks bound to the fields of a schedule line: codes that must exist, the day of the
// week, and the day-time / night-time hour ranges split at 18:00:00 with their whole hours.
#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"
#include "module/lines/schedule_time.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"

namespace zd::module {
namespace {

// The proposed or stored time as the messages write it; an empty field reads 00:00:00.
std::string timeText(const db::Field& field) {
    return timeToText(field.asDateTime());
}

}  // namespace

void LineRules::checkLineCode(db::Field& field, db::ClientDataSet& reference,
                              const std::string& noun) {
    if (field.isNull()) return;
    if (!lookUpReference(reference, {companyCode(), field.value()}))
        throw Error(noun + " [" + field.asString() + "] ... No Existe.");
}

void LineRules::QryNmDdhodCOD_COHEValidate(db::Field& f) {
    checkLineCode(f, QryNmConce, "El Concepto Hora Examen");
}
void LineRules::QryNmDdhodCOD_CCOSValidate(db::Field& f) {
    checkLineCode(f, QryGnCcost, "El Centro de Costo");
}
void LineRules::QryNmDdhodCOD_COGNValidate(db::Field& f) {
    checkLineCode(f, QryNmConce, "El Concepto a Generar Novedades");
}
void LineRules::QryNmDdhodCOD_ASIGValidate(db::Field& f) {
    checkLineCode(f, QryNmDasig, "La Asinatura");
}

void LineRules::QryNmDdhodDIA_SEMAValidate(db::Field& field) {
    if (dayName(field.asString()).empty())
        throw Error("El Dato [" + field.asString() + "] ... No Corresponde a un Día de la Semana.");
}

void LineRules::QryNmDdhodHIN_DIURValidate(db::Field& field) {
    const ClockTime t = clockTime(field.asDateTime());
    if (t.H <= 17 || (t.H == 18 && t.M == 0 && t.S == 0)) return;
    throw Error("Esta Hora [" + timeText(field) + "] ... Corresponde a Horario Nocturno.");
}

void LineRules::QryNmDdhodHFI_DIURValidate(db::Field& field) {
    const db::Field& start = field.dataSet().fieldByName("HIN_DIUR");
    if (start.isNull()) throw Error("Tiene que Asignar Primero la Hora Inicio Diurna.");
    const ClockTime t = clockTime(field.asDateTime());
    if (t.H > 18 || t.T > kNightStartsAt)
        throw Error("Esta Hora [" + timeText(field) + "] ... Corresponde a Horario Nocturno.");
    if (field.asDateTime().days <= start.asDateTime().days)
        throw Error("La Hora Final Diurna [" + timeText(field) +
                    "] ... No Puede Ser Menor o Igual a la Hora Inicial Diurna [" +
                    timeText(start) + "].");
    field.dataSet().setFieldValue("INT_DIUR", wholeHours(field.asDateTime(), start.asDateTime()));
}

void LineRules::QryNmDdhodHIN_NOCTValidate(db::Field& field) {
    if (clockTime(field.asDateTime()).H < 18)
        throw Error("Esta Hora [" + timeText(field) + "] ... Corresponde a Horario Diurno.");
}

void LineRules::QryNmDdhodHFI_NOCTValidate(db::Field& field) {
    const db::Field& start = field.dataSet().fieldByName("HIN_NOCT");
    if (start.isNull()) throw Error("Tiene que Asignar Primero la Hora Inicio Nocturna.");
    const ClockTime t = clockTime(field.asDateTime());
    if (t.T < kNightStartsAt)
        throw Error("Esta Hora [" + timeText(field) + "] ... Corresponde a Horario Diurno.");
    if (t.T == kNightStartsAt)
        throw Error("La Hora Final Nocturna [" + timeText(field) +
                    "] ... No Puede Ser Igual a la Hora Inicial Nocturna [" + timeText(start) +
                    "].");
    if (field.asDateTime().days <= start.asDateTime().days)
        throw Error("La Hora Final Nocturna [" + timeText(field) +
                    "] ... No Puede Ser Menor o Igual a la Hora Inicial Nocturna [" +
                    timeText(start) + "].");
    field.dataSet().setFieldValue("INT_NOCT", wholeHours(field.asDateTime(), start.asDateTime()));
}

}  // namespace zd::module

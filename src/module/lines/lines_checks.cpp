// The checks bound to the fields of a schedule line: codes that must exist, the day of the
// week, and the day-time / night-time hour ranges split at 18:00:00 with their whole hours.
#include "module/data/dtm_di_zoduv.h"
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

void TDtmDiZoduv::bindLineChecks() {
    auto bind = [this](const char* name, void (TDtmDiZoduv::*check)(db::Field&)) {
        QryNmDdhod.fieldByName(name).onValidate = [this, check](db::Field& f) {
            (this->*check)(f);
        };
    };
    bind("COD_COHE", &TDtmDiZoduv::QryNmDdhodCOD_COHEValidate);
    bind("COD_CCOS", &TDtmDiZoduv::QryNmDdhodCOD_CCOSValidate);
    bind("COD_COGN", &TDtmDiZoduv::QryNmDdhodCOD_COGNValidate);
    bind("DIA_SEMA", &TDtmDiZoduv::QryNmDdhodDIA_SEMAValidate);
    bind("HIN_DIUR", &TDtmDiZoduv::QryNmDdhodHIN_DIURValidate);
    bind("HFI_DIUR", &TDtmDiZoduv::QryNmDdhodHFI_DIURValidate);
    bind("HIN_NOCT", &TDtmDiZoduv::QryNmDdhodHIN_NOCTValidate);
    bind("HFI_NOCT", &TDtmDiZoduv::QryNmDdhodHFI_NOCTValidate);
    // QryNmDdhodCOD_ASIGValidate stays unbound: any subject code is stored.
}

void TDtmDiZoduv::checkLineCode(db::Field& field, db::ClientDataSet& reference,
                                const std::string& noun) {
    if (field.isNull()) return;
    reConsultar(reference, {companyCode(), field.value()});
    if (reference.isEmpty()) throw Error(noun + " [" + field.asString() + "] ... No Existe.");
}

void TDtmDiZoduv::QryNmDdhodCOD_COHEValidate(db::Field& f) {
    checkLineCode(f, QryNmConce, "El Concepto Hora Examen");
}
void TDtmDiZoduv::QryNmDdhodCOD_CCOSValidate(db::Field& f) {
    checkLineCode(f, QryGnCcost, "El Centro de Costo");
}
void TDtmDiZoduv::QryNmDdhodCOD_COGNValidate(db::Field& f) {
    checkLineCode(f, QryNmConce, "El Concepto a Generar Novedades");
}
void TDtmDiZoduv::QryNmDdhodCOD_ASIGValidate(db::Field& f) {
    checkLineCode(f, QryNmDasig, "La Asinatura");
}

void TDtmDiZoduv::QryNmDdhodDIA_SEMAValidate(db::Field& field) {
    if (dayName(field.asString()).empty())
        throw Error("El Dato [" + field.asString() + "] ... No Corresponde a un Día de la Semana.");
}

void TDtmDiZoduv::QryNmDdhodHIN_DIURValidate(db::Field& field) {
    const ClockTime t = clockTime(field.asDateTime());
    if (t.H <= 17 || (t.H == 18 && t.M == 0 && t.S == 0)) return;
    throw Error("Esta Hora [" + timeText(field) + "] ... Corresponde a Horario Nocturno.");
}

void TDtmDiZoduv::QryNmDdhodHFI_DIURValidate(db::Field& field) {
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

void TDtmDiZoduv::QryNmDdhodHIN_NOCTValidate(db::Field& field) {
    if (clockTime(field.asDateTime()).H < 18)
        throw Error("Esta Hora [" + timeText(field) + "] ... Corresponde a Horario Diurno.");
}

void TDtmDiZoduv::QryNmDdhodHFI_NOCTValidate(db::Field& field) {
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

#include "module/ui/frm_horario.h"

#include <QLabel>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {

namespace {

// The time of day of `value` as the long time format writes and reads it back.
std::optional<DateTime> timeOfDay(DateTime value) {
    try {
        return tryTextToTime(timeToText(value));
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<DateTime> initialTime(const db::Field& field) {
    if (field.isNull()) return std::nullopt;
    try {
        return timeOfDay(field.asDateTime());
    } catch (const Error&) {
        return std::nullopt;  // a text or number that is no time
    }
}

}  // namespace

void EjecutarFrmHorario(const suite::TZsHora& control) {
    if (FrmHorario) FrmHorario->EjecutarFrmHorario(control);
}

void EjecutarFrmHorario(db::DataSource* source, const std::string& fieldName) {
    if (FrmHorario) FrmHorario->EjecutarFrmHorario(source, fieldName);
}

void TFrmHorario::EjecutarFrmHorario(const suite::TZsHora& control) {
    EjecutarFrmHorario(control.GetDataSource(), control.LeerCampo());
}

void TFrmHorario::EjecutarFrmHorario(db::DataSource* source, const std::string& fieldName) {
    db::DataSet* dataSet = source ? source->dataSet() : nullptr;
    if (!dataSet || !dataSet->active()) return;
    const std::optional<DateTime> picked = pickTime(initialTime(dataSet->fieldByName(fieldName)));
    if (!picked) return;

    if (!dataSet->isEditing()) dataSet->isEmpty() ? dataSet->insert() : dataSet->edit();
    // Fields may be recreated by handlers of the edit or insert: look it up again.
    db::Field& field = dataSet->fieldByName(fieldName);
    if (field.dataType() == DataType::DateTime) {
        const std::optional<DateTime> time = timeOfDay(*picked);
        if (!time) throw Error("'" + timeToText(*picked) + "' no es una hora válida");
        field.setValue(*time);
    } else {
        field.setAsString(formatDateTime("hh:mm AM/PM", *picked));
    }
}

}  // namespace zd::module::ui

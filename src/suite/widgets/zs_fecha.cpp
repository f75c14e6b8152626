/*
 * Lets the user pick a date for one dataset field. The click reads the starting date, runs the
 * dialog and writes the result back; errors thrown on the way reach the box shown by
 * TSpeedButton::Click(), and OnClick is then skipped.
 */
#include "suite/widgets/zs_fecha.h"

#include <exception>

#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "suite/widgets/date_picker_dialog.h"

namespace zd::suite {
namespace {

// Drops the time of day, as the dialog works with whole days.
QDate toQDate(DateTime value) {
    const DateTime::Parts p = value.parts();
    return QDate(p.year, p.month, p.day);
}

DateTime toDay(const QDate& date) {
    return DateTime::fromDate(date.year(), date.month(), date.day());
}

}  // namespace

TZsFecha::TZsFecha(QWidget* parent) : TSpeedButton(parent) {
    setText(QStringLiteral("..."));
    setFocusPolicy(Qt::NoFocus);
}

void TZsFecha::clickBehaviour() {
    db::DataSet* ds = DataSource ? DataSource->dataSet() : nullptr;
    if (!ds || !ds->active()) return;
    db::Field* field = ds->findField(DatField);
    if (!field) return;
    QDate initial = QDate::currentDate();
    if (!field->isNull()) {
        try {
            initial = toQDate(field->asDateTime());
        } catch (const std::exception&) {
            initial = QDate::currentDate();  // a value that is no date starts on today
        }
    }
    DatePickerDialog dialog(initial, window());
    if (dialog.exec() != QDialog::Accepted) return;
    // Done only after acceptance, so cancelling leaves the dataset's state as it was.
    if (!ds->isEditing()) ds->edit();
    // Looked up again, so that no field pointer from before the dialog and edit() is used.
    field = ds->findField(DatField);
    if (!field) return;
    const DateTime day = toDay(dialog.selectedDate());
    if (field->dataType() == DataType::DateTime)
        field->setValue(day);
    else
        field->setText(dateToText(day));
    if (OnClick) OnClick(*this);
}

}  // namespace zd::suite

/*
 * Builds a modal-style calendar dialog around one QCalendarWidget, which holds the chosen date
 * itself, so selectedDate() reads it back with no copy to keep in step. Callers should use that
 * date only after the dialog was accepted, since moving through the calendar changes it even if
 * Cancelar follows.
 */
#include "suite/widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd::suite {

DatePickerDialog::DatePickerDialog(const QDate& initial, QWidget* parent)
    : QDialog(parent), calendar_(new QCalendarWidget(this)) {
    setWindowTitle(QStringLiteral("Seleccione la fecha"));
    setObjectName(QStringLiteral("dlgFecha"));
    calendar_->setObjectName(QStringLiteral("calFecha"));
    // Spanish month and day names and weeks from Monday, whatever the machine's locale.
    calendar_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    // QCalendarWidget ignores an invalid date, so a null `initial` leaves today selected.
    calendar_->setSelectedDate(initial);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter on a day also emits activated; accept() takes no argument, so the signal's date is
    // dropped.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DatePickerDialog::selectedDate() const {
    return calendar_->selectedDate();
}

}  // namespace zd::suite

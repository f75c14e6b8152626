#pragma once
// The date dialog of the suite's date buttons: a calendar (Spanish names, weeks from Monday,
// whatever the machine's locale) and "Aceptar" / "Cancelar".
// Double-clicking (activating) a day accepts it.
#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace zd::suite {

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit DatePickerDialog(const QDate& initial, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }
    QDate selectedDate() const;

private:
    QCalendarWidget* calendar_;
};

}  // namespace zd::suite

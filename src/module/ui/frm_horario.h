#pragma once
// `TFrmHorario`: the time entry dialog. One instance is made at load (host/module_objects.h),
// reachable as FrmHorario while loaded, and reused for every run.
//
// The dialog shows the process's short time format, a clock refreshed every second from
// creation on (also while hidden) and a time picker. EjecutarFrmHorario writes the picked
// time into one field of a data source's dataset; pickTime only returns it.
#include <optional>
#include <string>

#include <QDialog>

#include "platform/core/datetime.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTimer;

namespace zd::db {
class DataSource;
}
namespace zd::suite {
class TZsHora;
}

namespace zd::module::ui {

class TFrmHorario : public QDialog {
public:
    explicit TFrmHorario(QWidget* parent = nullptr);

    QLabel* LblFormato;
    QLineEdit* EdtHoraActual;
    QTimeEdit* DateTimePicker1;
    QPushButton* BitBtn1;  // Aceptar: modal result OK
    QPushButton* BitBtn2;  // Cancelar: modal result Cancel
    QTimer* Timer1;        // 1000 ms, runs Timer1Timer

    // EdtHoraActual := the current time of day in the process's long time format.
    void Timer1Timer();

    // Shows the process's short time format, starts the picker at `initial` (the current
    // time of day when none) and runs modally. On "Aceptar" the picked time of day: date part
    // zero, whole seconds. Otherwise none.
    std::optional<DateTime> pickTime(std::optional<DateTime> initial);

    // Runs the dialog for the hour button's field (LeerCampo) of its data source
    // (GetDataSource).
    void EjecutarFrmHorario(const suite::TZsHora& control);
    // Runs the dialog for field `fieldName` of `source`'s dataset. Nothing happens when there
    // is no source or its dataset is not open; a field the dataset lacks is a Spanish error
    // before anything shows. The picker starts at the field's time of day (the current time
    // when the field is null or not a time). On "Aceptar" the dataset is put into edit (insert
    // when it has no record) unless it is editing already, and the field receives: for a
    // date-time field, the time of day in whole seconds of the long time format (date part
    // zero); for any other field, the text "hh:mm AM/PM" ("02:05 PM"). The field's validation
    // error leaves this as zd::Error, with the dataset still in edit or insert state.
    // Cancelling changes nothing.
    void EjecutarFrmHorario(db::DataSource* source, const std::string& fieldName);
};

// The instance made at load; nullptr while the module is not loaded.
extern TFrmHorario* FrmHorario;

// Run FrmHorario as above; nothing when the module is not loaded.
void EjecutarFrmHorario(const suite::TZsHora& control);
void EjecutarFrmHorario(db::DataSource* source, const std::string& fieldName);

}  // namespace zd::module::ui

#pragma once
// `TFrmHorario`: the time entry dialog. One instance is made at load (host/module_objects.h),
// reachable as FrmHorario while loaded, and reused for every run.
//
// What it does now: the layout of the dialog (logo panel, format, running clock, time
// picker, "Aceptar   " / "Cancelar " with Enter / Escape), the one-second clock from creation
// on, and pickTime, a modal run that returns the picked time of day. Writing the time into a
// dataset field (EjecutarFrmHorario for the hour buttons) is built with the lines' buttons.
#include <optional>

#include <QDialog>

#include "platform/core/datetime.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTimer;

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
};

// The instance made at load; nullptr while the module is not loaded.
extern TFrmHorario* FrmHorario;

}  // namespace zd::module::ui

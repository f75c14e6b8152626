#pragma once
// `FrmSugerirHorario`: "Sugerir horario" for a line — the free slots of the teacher's week
// that fit the line's hours (slot_suggestion.h), most likely first, each with the day-time
// and night-time hours it gives; under the list, the salary effect of the slot selected.
// The clerk may change the hours (SpnHoras) and the company's working hours
// (SpnJornadaDesde, SpnJornadaHasta, kept as a setting: working_hours_setting.h); the list
// follows at once, without asking the server again. "Aceptar", Enter or a double click
// chooses the selected slot; the dialog itself changes no line.
#include <QDialog>
#include <optional>
#include <vector>

#include "module/lines/free_slots.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zd::module {
class SlotSuggestion;
}

namespace zd::module::ui {

class TFrmSugerirHorario : public QDialog {
    Q_OBJECT
public:
    // `suggestion` is not owned and must outlive the dialog.
    TFrmSugerirHorario(const SlotSuggestion& suggestion, int company, QWidget* parent = nullptr);

    QLabel *LblLinea, *LblNota, *LblResumen, *LblImpactoSugerido;
    QSpinBox *SpnHoras, *SpnJornadaDesde, *SpnJornadaHasta;
    QTableWidget* GrdHorariosLibres;
    QPushButton *BtnAceptar, *BtnCancelar;

    const std::vector<FreeSlot>& offered() const { return slots_; }
    // The slot chosen once the dialog was accepted; none before, or when cancelled.
    std::optional<FreeSlot> chosen() const { return chosen_; }

private:
    void refresh();     // the list for the hours and working hours shown
    void showImpact();  // of the selected slot
    void choose();

    const SlotSuggestion& suggestion_;
    int company_;
    std::vector<FreeSlot> slots_;
    std::optional<FreeSlot> chosen_;
};

}  // namespace zd::module::ui

#pragma once
// The week page's two commands, beside its controls and in the Archivo menu:
// - "Sugerir horario" (spbSugerirHorario, SugerirHorario1, Ctrl+H anywhere in the form):
//   the free slots for the line being edited or inserted, or else the current line
//   (FrmSugerirHorario); the slot chosen fills the line's day and hours as typed ones
//   (slot_suggestion.h), and the line stays in editing for the clerk to save. Refused
//   where the lines grid is read-only.
// - "Exportar a calendario" (spbExportarCalendario, ExportarCalendario1): the current
//   header's lines, or every line of the teacher's active contracts (asked, with a
//   Cancelar that exports nothing), as an iCalendar file
//   (week_calendar.h, ics_calendar.h) in the workstation's time zone. Refused while the
//   header or a line is being edited: the file holds the stored lines.
#include <QObject>
#include <QString>
#include <functional>

namespace zd::module {
class DataModuleCore;
}

namespace zd::suite {
class TMenuItem;
class TSpeedButton;
}  // namespace zd::suite

namespace zd::module::ui {

class TFrmDiZoduv;

class WeekTools : public QObject {
    Q_OBJECT
public:
    WeekTools(TFrmDiZoduv& form, DataModuleCore& dm);

    suite::TSpeedButton *spbSugerirHorario, *spbExportarCalendario;
    suite::TMenuItem *SugerirHorario1, *ExportarCalendario1;

    // The file the calendar is written to, offered first as `suggested`; empty when the
    // clerk cancels. By default the standard file box.
    std::function<QString(const QString& suggested)> chooseFile;
    // The workstation's time zone (an IANA name); by default the system's.
    std::function<QString()> timeZone;

    void suggestSlot();
    void exportCalendar();

private:
    TFrmDiZoduv& form_;
    DataModuleCore& dm_;
};

}  // namespace zd::module::ui

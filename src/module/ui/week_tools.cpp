/*
 * Adds two commands to the weekly page, each reachable from a button and a menu item that call the
 * same method. Suggesting a slot runs a modal dialog and, once a slot is accepted, brings the
 * lines grid forward and applies the slot to the lines data set. Exporting checks that nothing is
 * being edited, asks for the scope, reads the calendar, turns it into text and only then asks for
 * a file. Refusals and failures are thrown as `Error` with a message in Spanish for whoever calls
 * the command.
 */
#include "module/ui/week_tools.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimeZone>

#include "module/calendar/ics_calendar.h"
#include "module/data/data_module_core.h"
#include "module/lines/slot_suggestion.h"
#include "module/lines/week_calendar.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_sugerir_horario.h"
#include "module/ui/week_page.h"
#include "platform/core/error.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/file_dialogs.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {
namespace {

suite::TSpeedButton* command(const char* name, const char* caption, const char* hint,
                             QWidget* parent) {
    auto* button = new suite::TSpeedButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    widgets::nameControl(button, name);
    return button;
}

// The current UTC time in whole seconds; milliseconds are dropped.
DateTime utcNow() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return DateTime::fromParts(now.date().year(), now.date().month(), now.date().day(),
                               now.time().hour(), now.time().minute(), now.time().second());
}

}  // namespace

// The form is the parent, so it deletes this object and the menu items with itself.
// `TbsHorarioSemanal` must already exist in the form, because the buttons are created as its
// children.
WeekTools::WeekTools(TFrmDiZoduv& form, DataModuleCore& dm) : QObject(&form), form_(form), dm_(dm) {
    setObjectName(QStringLiteral("WeekTools"));
    QWidget* page = form.TbsHorarioSemanal;
    spbSugerirHorario =
        command("spbSugerirHorario", "Sugerir horario",
                "Los horarios libres del docente para la línea en edición (Ctrl+H)", page);
    spbExportarCalendario =
        command("spbExportarCalendario", "Exportar a calendario",
                "Las líneas del horario como calendario (.ics) para el programa del docente", page);
    SugerirHorario1 = new suite::TMenuItem(QStringLiteral("Sugerir &horario..."), &form);
    SugerirHorario1->setObjectName(QStringLiteral("SugerirHorario1"));
    SugerirHorario1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // Limits Ctrl+H to the times when the focus is in the widget holding the item or in one of its
    // children, so other windows do not react to it.
    SugerirHorario1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ExportarCalendario1 = new suite::TMenuItem(QStringLiteral("Exportar a &calendario..."), &form);
    ExportarCalendario1->setObjectName(QStringLiteral("ExportarCalendario1"));

    // This and `timeZone` are defaults held in public members. They are called at export time, so
    // a replacement set after construction takes effect.
    chooseFile = [this](const QString& suggested) {
        widgets::FileChoice choice;
        choice.objectName = QStringLiteral("dlgExportarCalendario");
        choice.caption = QStringLiteral("Exportar a calendario");
        choice.suggestedName = suggested;
        choice.filter = QStringLiteral("Calendarios iCalendar (*.ics)");
        choice.saving = true;
        choice.defaultSuffix = QStringLiteral("ics");
        return widgets::chooseFile(&form_, choice);
    };
    timeZone = [] { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); };
    spbSugerirHorario->OnClick = [this](QObject&) { suggestSlot(); };
    SugerirHorario1->OnClick = [this](QObject&) { suggestSlot(); };
    spbExportarCalendario->OnClick = [this](QObject&) { exportCalendar(); };
    ExportarCalendario1->OnClick = [this](QObject&) { exportCalendar(); };
}

void WeekTools::suggestSlot() {
    // Tested before the dialog opens, so the clerk is not asked to pick a slot that could not be
    // applied.
    if (form_.DBGNmDdhod->isReadOnly())  // the company whose lines are not edited here
        throw Error("Las líneas de esta empresa no se modifican en este formulario.");
    // The dialog keeps a reference to `suggestion`; being declared first, it is destroyed after
    // the dialog.
    const SlotSuggestion suggestion(dm_);
    TFrmSugerirHorario dialog(suggestion, DataModuleCore::companyCode(), &form_);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return;
    // The lines grid, where the line filled in is saved or cancelled.
    form_.PageControl2->setCurrentWidget(form_.TabSheet3);
    // The grid gets its page and the focus before the slot is applied, so the clerk is already at
    // the line when its values change.
    form_.DBGNmDdhod->setFocus();
    applySlot(dm_.QryNmDdhod, *dialog.chosen());
}

void WeekTools::exportCalendar() {
    const db::ClientDataSet& header = dm_.QryDiZoduv;
    const db::ClientDataSet& lines = dm_.QryNmDdhod;
    // A header being inserted is caught here, ahead of the editing check below, and so is told
    // that there is no schedule rather than to save changes.
    if (!header.active() || header.isEmpty() || header.state() == db::DataSetState::Insert)
        throw Error("No hay un horario para exportar.");
    if (header.isEditing() || lines.isEditing())
        throw Error(
            "Guarde o cancele los cambios del horario antes de exportarlo: el "
            "calendario lleva las líneas guardadas.");
    const suite::Dialogs::Choice scope = suite::dialogs().choose(
        "¿Exportar las líneas de todos los contratos activos del docente? (No: solo el "
        "horario actual)");
    if (scope == suite::Dialogs::Choice::Cancel) return;
    const bool allContracts = scope == suite::Dialogs::Choice::Yes;
    const Value teacher = header.fieldValue("COD_EMPL");
    const TeacherCalendar calendar = readTeacherCalendar(
        *lines.remoteServer, DataModuleCore::companyCode(), teacher,
        header.fieldValue("NRO_CONT").asString(), allContracts, DateTime::today());
    // Checked before the file box opens, so the clerk never names a file for an empty calendar.
    // The wording follows the scope chosen.
    if (calendar.events.empty())
        throw Error(allContracts
                        ? "Los contratos activos del docente no tienen líneas activas con día y "
                          "horas que exportar."
                        : "El horario no tiene líneas activas con día y horas que exportar.");
    const std::string text = icsCalendar(calendar.events, timeZone().toStdString(), utcNow());

    QString path = chooseFile(QString::fromStdString(calendarFileName(teacher)));
    if (path.isEmpty()) return;
    // "horario" becomes "horario.ics", while "horario.ICS" is kept as typed.
    if (!path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive)) path += QStringLiteral(".ics");
    QSaveFile file(path);  // the old file stays whole until the new one is complete
    // The tests run in order and stop at the first failure, so `commit` is reached only when every
    // byte was accepted. Until it succeeds the target is not replaced, and an uncommitted
    // `QSaveFile` discards its temporary file when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit())
        throw Error("No se pudo escribir el archivo '" + path.toStdString() +
                    "': " + file.errorString().toStdString());

    std::string told = "Se exportaron " + std::to_string(calendar.events.size()) +
                       " evento(s) semanales a '" + path.toStdString() + "'.";
    // Lines without any class day are not an error: the file is already written, and the message
    // only adds how many were left out.
    if (calendar.linesLeftOut > 0)
        told += "\n" + std::to_string(calendar.linesLeftOut) +
                " línea(s) quedaron fuera: sus fechas y las del contrato no dejan ningún día "
                "de clase.";
    suite::dialogs().information(told);
}

}  // namespace zd::module::ui

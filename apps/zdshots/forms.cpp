/*
 * Takes the main form through its pages, lists and dialogs in one fixed run, writing a picture at
 * each stop. The order matters: the header is in edit only while its lookups and dialogs are open,
 * and that edit is cancelled before the copy and the teacher search run. Windows that need no
 * particular answer go through pictureModal(), while the calendar export has two boxes in a row
 * and so arms a whenModal() answer for each. Every change made on the way, be it a new line, an
 * edit or a filter, is undone by the function that made it.
 */
#include "forms.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <cstdio>

#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "module/lines/line_rules.h"
#include "module/lines/schedule_copy.h"
#include "module/lines/slot_suggestion.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/week_page.h"
#include "module/ui/week_tools.h"
#include "module/ui/working_hours_setting.h"
#include "platform/core/error.h"
#include "scene.h"
#include "shots.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/qt_dialogs.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_nivel.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zdshots {
namespace {

// "Sugerir horario" for a new line of the first line's subject, the week page with the first
// slot filled in (then cancelled), and "Exportar a calendario" of the current header into
// the output folder: its question and its message.
void suggestionAndCalendar(const Scene& s) {
    zd::db::ClientDataSet& lines = s.dm.QryNmDdhod;
    // Read while the first line is still current, since append() makes the new line the current
    // one.
    const zd::Value subject = lines.fieldValue("COD_ASIG");
    lines.append();
    lines.setFieldValue("COD_ASIG", subject);
    lines.setFieldValue("HOR_CONT", 2);
    pictureModal(s.frame, QStringLiteral("04-sugerir-horario"),
                 [&] { s.form.weekTools->spbSugerirHorario->Click(); });
    try {
        const zd::module::SlotSuggestion suggestion(s.dm);
        // The 2 hours asked for here are the HOR_CONT typed into the new line above, so the two
        // numbers must change together.
        const auto free = suggestion.freeSlotsFor(2, zd::module::ui::savedWorkingHours(1));
        // With no free slot, or after an error, the week is still pictured, with the new line left
        // as typed.
        if (!free.empty()) zd::module::applySlot(lines, free.front());
    } catch (const zd::Error& e) {
        std::fprintf(stderr, "zdshots: %s\n", e.what());
    }
    s.form.PageControl2->setCurrentWidget(s.form.TbsHorarioSemanal);
    picture(s.frame, QStringLiteral("04-horario-sugerido"));
    // Drops the unsaved line, so the calendar export below starts with nothing pending.
    lines.cancel();

    // Stands in for the file box: the name the tool suggests is taken as it is, placed in the
    // output folder.
    s.form.weekTools->chooseFile = [](const QString& suggested) { return outputPath(suggested); };
    activate(s.frame);
    // Armed before the Click() below, because a modal box keeps that call from returning until it
    // is answered. The second answer is armed inside the first for the same reason: clicking "No"
    // is what leads to the message.
    whenModal(QStringLiteral("el alcance del calendario"), [&s](QWidget* question) {
        pictureScreen(s.frame, QStringLiteral("04-calendario-1"));
        whenModal(QStringLiteral("el aviso del calendario"), [&s](QWidget* told) {
            centreOver(s.frame, told);
            pictureScreen(s.frame, QStringLiteral("04-calendario-2"));
            click(told, QStringLiteral("Aceptar"));
        });
        click(question, QStringLiteral("No"));  // the current header's lines
    });
    s.form.weekTools->spbExportarCalendario->Click();
}

// A schedule copied onto itself over its own dates: every line clashes, and the copy asks
// once for all of them (closed unanswered: nothing is copied).
void copyOntoItself(const Scene& s) {
    pictureModal(s.frame, QStringLiteral("09-copia-cruces"), [&] {
        // The copy asks through the installed dialogs, so the Qt ones are put in just for this
        // call and the previous ones kept to be restored.
        zd::suite::Dialogs* previous = zd::suite::installQtDialogs();
        try {
            zd::module::copySchedule(
                zd::module::partOf<zd::module::LineRules>(s.module),
                {s.dm.QryDiZoduv.fieldByName("NRO_CONT").asString(), "2026-1", "C1",
                 zd::DateTime::fromDate(1990, 1, 1), zd::DateTime::fromDate(2090, 12, 31)});
        } catch (const zd::Error&) {}
        // Reached after a zd::Error too, because the catch above swallows it; otherwise the Qt
        // dialogs would stay installed.
        zd::suite::setDialogs(previous);
    });
}

}  // namespace

void pictureForms(const Scene& s) {
    zd::module::ui::TFrmDiZoduv& form = s.form;
    picture(s.frame, QStringLiteral("01-tabla-encabezados"));

    // The result is not checked: when no header has several lines, the run goes on with the first
    // header.
    goToHeaderWithLines(s);
    form.setRecordViewVisible(true);
    // Pages count from 0 and file names from 1, so index 0 is written as 02-formulario-pagina-1.
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        form.PageControl1->setCurrentIndex(page);
        picture(s.frame, QStringLiteral("02-formulario-pagina-%1").arg(page + 1));
    }
    // The loop ends on the last page, which would otherwise show in the frame pictures that
    // follow.
    form.PageControl1->setCurrentIndex(0);
    QScrollBar& across = *form.DBGNmDdhod->horizontalScrollBar();
    across.setValue(0);
    picture(s.frame, QStringLiteral("03-lineas-izquierda"));
    // maximum() is read after the left picture on purpose: picture() lets pending layouts run, so
    // the scroll range is settled by then.
    across.setValue(across.maximum());
    picture(s.frame, QStringLiteral("03-lineas-derecha"));
    across.setValue(0);

    form.PageControl2->setCurrentWidget(form.TbSNiveles);
    picture(s.frame, QStringLiteral("04-niveles"));
    pictureModal(s.frame, QStringLiteral("04-niveles-dialogo"), [&] { form.ZNivel1->Click(); });
    form.PageControl2->setCurrentWidget(form.TbsHorarioSemanal);
    picture(s.frame, QStringLiteral("04-horario-semanal"));
    suggestionAndCalendar(s);
    form.PageControl2->setCurrentWidget(form.TabSheet3);
    pictureModal(s.frame, QStringLiteral("04-notas"), [&] { form.ZNtsCodEmpl->Click(); });

    // The lookups that act on a browsed header, then, in edit, the rest.
    s.dm.QryDiZoduv.edit();
    // Numbers the files in the order of the list below, padded to two digits so that they sort:
    // the first is 05-lista-01 and the last of the eleven 05-lista-11, each followed by its
    // button's object name.
    int lookup = 0;
    for (zd::suite::TZPField* button :
         {form.ZPFBiEmple, form.ZPFNmDcado, form.ZPFBiCargo, form.ZPFNmTnomi, form.ZPFGnCcost,
          form.ZPFCentro, form.ZPFArea, form.ZPFNmDasig, form.ZPFCodCohe, form.ZPFCodCcos,
          form.ZPFCodCogn})
        pictureModal(s.frame,
                     QStringLiteral("05-lista-%1-%2")
                         .arg(++lookup, 2, 10, QLatin1Char('0'))
                         .arg(button->objectName()),
                     [button] { button->click(); });
    pictureModal(s.frame, QStringLiteral("06-busqueda"), [&] { form.DBQbe1->click(); });
    pictureModal(s.frame, QStringLiteral("07-hora"), [&] { form.ZsHHinDiur->click(); });
    pictureModal(s.frame, QStringLiteral("08-fecha"), [&] { form.ZsFecRein->click(); });
    // Ends the edit begun before the lookups and discards it, so the header is being browsed again
    // when the copy runs.
    s.dm.QryDiZoduv.cancel();

    copyOntoItself(s);

    // A search by teacher: the headers found and the sign that a filter is on.
    form.EdtBuscarDocente->setText(QStringLiteral("perez"));
    // setText() sends no Return key, so the handler that starts the search is called directly.
    form.EdtBuscarDocenteReturn();
    picture(s.frame, QStringLiteral("09-filtro-docente"));
    // Without this, the goToHeaderWithLines() that main calls next would look only among the
    // headers found.
    form.QuitarFiltro();
    form.EdtBuscarDocente->clear();
}

}  // namespace zdshots

/*
 * Walks the running form through a clerk's tasks with simulated keys and clicks, taking pictures
 * on the way. The answer to a modal box is registered with whenModal() before the action that
 * opens it, and a box that leads to another registers the next answer from inside its own. The
 * flows share one form and its datasets, so tidy() cancels pending edits before the next flow
 * starts.
 */
#include "flows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <functional>

#include "module/data/data_module_core.h"
#include "module/ui/clerk_tools.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/core/datetime.h"
#include "platform/widgets/db_edit.h"
#include "scene.h"
#include "shots.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/zs_hora.h"

namespace zdshots {
namespace {

using Button = zd::widgets::Navigator::Button;
using SheetFile = zd::module::ui::ClerkTools::SheetFile;

// Sends real key events instead of setting the text, so the edit handles them as typing. The old
// content is selected first, so the new text replaces it.
void typeInto(zd::widgets::DBEdit* edit, const char* text) {
    activate(*edit->window());
    edit->setFocus(Qt::OtherFocusReason);
    settle();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

// Cancels whatever the walk left pending.
void tidy(const Scene& s) {
    activate(s.frame);
    // Only a dataset that is being edited is cancelled, the lines before the schedule header.
    if (s.dm.QryNmDdhod.isEditing()) s.dm.QryNmDdhod.cancel();
    if (s.dm.QryDiZoduv.isEditing()) s.dm.QryDiZoduv.cancel();
    settle();
}

// Makes the schedule with this teacher code and contract current; both must match, and false means
// that no such row was found.
bool goTo(const Scene& s, double teacher, const char* contract) {
    return s.dm.QryDiZoduv.locate("COD_EMPL;NRO_CONT", {zd::Value(teacher), zd::Value(contract)});
}

// The form must already have a child of this type and name, because the pointer is dereferenced
// without a test.
zd::module::ui::ClerkTools& tools(const Scene& s) {
    return *s.form.findChild<zd::module::ui::ClerkTools*>(QStringLiteral("ClerkTools"));
}

// The open list belongs to the editor of the grid's current cell, so this must run before the
// selection moves to another column. A cell without a combo box is left alone.
void hideOpenList(const Scene& s) {
    zd::suite::TTarselDBgrid& grid = *s.form.DBGNmDdhod;
    if (auto* list = qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex())))
        list->hidePopup();
    settle();
}

// Answers the next file box with `path`, typed into its name as the clerk does; pictured
// first as `name` unless empty. `then` runs once it is answered (to answer what follows).
void answerFileBox(const Scene& s, const QString& name, const QString& path,
                   std::function<void()> then = {}) {
    // The handler runs after this function has returned, so the name, path and continuation are
    // captured by value; the Scene is held by reference and must outlive it.
    whenModal(QStringLiteral("la caja de archivos"), [&s, name, path, then](QWidget* modal) {
        auto* box = qobject_cast<QFileDialog*>(modal);
        if (!box) return;
        box->setDirectory(QFileInfo(path).absolutePath());
        settle();
        if (!name.isEmpty()) pictureScreen(s.frame, name);
        // This is the object name of the name field in Qt's own file dialog; a native one has no
        // such child.
        if (auto* fileName = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            fileName->setText(path);
        // Runs before accept(), because accepting may bring up the next box at once and its answer
        // has to be registered by then.
        if (then) then();
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // through the base still reaches the file dialog's version.
        static_cast<QDialog*>(box)->accept();
    });
}

// Answers the next box with "Aceptar", pictured first as `name` where it would show.
void acknowledge(const Scene& s, const QString& name) {
    whenModal(name, [&s, name](QWidget* modal) {
        centreOver(s.frame, modal);
        pictureScreen(s.frame, name);
        click(modal, QStringLiteral("Aceptar"));
    });
}

// Exports the current schedule's lines (scope "No") into `path`, the scope question, the
// file box and the message that ends it pictured as `prefix`-alcance, -caja-de-archivos and
// -hecho.
void exportSchedule(const Scene& s, SheetFile kind, const QString& prefix, const QString& path) {
    // A file left by an earlier run would satisfy the existence check at the end, so it is removed
    // first.
    QFile::remove(path);
    // Three answers are chained: the scope question registers the one for the file box, which
    // registers the one for the closing message. Each is in place before the click or accept that
    // leads to its box.
    whenModal(QStringLiteral("el alcance"), [&s, prefix, path](QWidget* modal) {
        pictureScreen(s.frame, prefix + QStringLiteral("-alcance"));
        answerFileBox(s, prefix + QStringLiteral("-caja-de-archivos"), path,
                      [&s, prefix] { acknowledge(s, prefix + QStringLiteral("-hecho")); });
        click(modal, QStringLiteral("No"));
    });
    tools(s).exportLines(kind);
    activate(s.frame);  // the file box had it
    if (!QFileInfo::exists(path))
        std::fprintf(stderr, "zdshots: no se escribió %s\n", qPrintable(path));
}

}  // namespace

void pickListOpen(const Scene& s) {
    s.form.PageControl2->setCurrentWidget(s.form.TabSheet3);
    // A new line is started so that the cells have editors to open; tidy() discards it at the end.
    s.form.ZNNmDdhod->click(Button::Insert);
    settle();
    s.form.DBGNmDdhod->selectField("NIV_ASIG");
    // The two lists are opened by different keys, Alt+Down here and F4 below.
    QTest::keyClick(s.form.DBGNmDdhod, Qt::Key_Down, Qt::AltModifier);
    pictureScreen(s.frame, QStringLiteral("20-lista-tipo-hora-abierta"));
    hideOpenList(s);
    s.form.DBGNmDdhod->selectField("DIA_SEMA");
    QTest::keyClick(s.form.DBGNmDdhod, Qt::Key_F4);
    pictureScreen(s.frame, QStringLiteral("20-lista-dia-semana-abierta"));
    hideOpenList(s);
    tidy(s);
}

void timeTyped(const Scene& s) {
    whenModal(QStringLiteral("la hora"), [&s](QWidget* modal) {
        // The focus widget is looked up inside the handler, when the box is already up, so the
        // keys go to the box and not to the form.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10:00"));
        pictureScreen(s.frame, QStringLiteral("21-hora-tecleada-10-00"));
        click(modal, QStringLiteral("Cancelar"));
    });
    s.form.ZsHHinDiur->click();
    tidy(s);
}

void refusedAfterTab(const Scene& s) {
    s.form.PageControl1->setCurrentWidget(s.form.TabSheet2);
    typeInto(s.form.DBECodCarg, "ZZZ9");
    whenModal(QStringLiteral("el rechazo"), [&s](QWidget* modal) {
        pictureScreen(s.frame, QStringLiteral("22-valor-rechazado-mensaje"));
        click(modal, QStringLiteral("Aceptar"));
    });
    // Leaving the field is what has the typed code checked, so the answer to the refusal is
    // registered before this key is sent.
    QTest::keyClick(s.form.DBECodCarg, Qt::Key_Tab);
    settle();
    pictureScreen(s.frame, QStringLiteral("22-valor-rechazado-tras-tab"));
    QTest::keyClick(s.form.DBECodCarg, Qt::Key_Escape);
    pictureScreen(s.frame, QStringLiteral("22-valor-rechazado-escape"));
    tidy(s);
    // Goes back to the first page, since this flow had switched to the second.
    s.form.PageControl1->setCurrentWidget(s.form.TabSheet1);
}

void clashQuestion(const Scene& s) {
    // Monday 07:00 to 09:00 is taken by another line of the same teacher.
    zd::db::ClientDataSet& lines = s.dm.QryNmDdhod;
    s.form.ZNNmDdhod->click(Button::Insert);
    lines.fieldByName("DIA_SEMA").setText("1");
    lines.fieldByName("COD_ASIG").setText("FIS101");
    // The new line runs from 08:00 to 10:00, so it overlaps the existing 07:00 to 09:00 line for
    // the hour from 08:00 to 09:00.
    lines.fieldByName("HIN_DIUR").setValue(zd::DateTime::fromTime(8, 0, 0));
    lines.fieldByName("HFI_DIUR").setValue(zd::DateTime::fromTime(10, 0, 0));
    whenModal(QStringLiteral("el cruce"), [&s](QWidget* modal) {
        pictureScreen(s.frame, QStringLiteral("23-cruce-de-horario"));
        click(modal, QStringLiteral("No"));
    });
    s.form.ZNNmDdhod->click(Button::Post);
    settle();
    // The inserted line must not stay pending after the "No", or the next flow would start in the
    // middle of an edit.
    tidy(s);
}

void copySchedule(const Scene& s) {
    pictureModal(s.frame, QStringLiteral("24-copiar-horario"),
                 [&s] { tools(s).spbCopiarHorario->Click(); });
    tidy(s);
}

// The order of steps carries the data: the export writes the sheet that the last import reads, and
// the deletion in between makes room for the line to come back.
void csvRoundTrip(const Scene& s) {
    // A schedule of one line: exported, its line deleted, read back.
    if (!goTo(s, 98765432, "3")) {
        std::fprintf(stderr, "zdshots: no está el horario 98765432/3\n");
        return;
    }
    const QString sheet = outputPath(QStringLiteral("horario.csv"));
    exportSchedule(s, SheetFile::Csv, QStringLiteral("25-exportar-csv"), sheet);

    whenModal(QStringLiteral("el borrado de la línea"), [&s](QWidget* modal) {
        pictureScreen(s.frame, QStringLiteral("26-borrar-linea-pregunta"));
        // This answer really deletes the line; the import of `sheet` further down is what restores
        // it.
        click(modal, QStringLiteral("Sí"));
    });
    s.form.ZNNmDdhod->click(Button::Delete);
    settle();
    picture(s.frame, QStringLiteral("26-borrar-linea-hecho"));

    // A sheet with a good row and a bad one (an unknown subject, an end before its start):
    // nothing is imported and the clerk is told each refusal by row and column.
    const QString refused = outputPath(QStringLiteral("horario-con-errores.csv"));
    QFile bad(refused);
    if (bad.open(QIODevice::WriteOnly))
        bad.write(
            "Día Semana;Asignatura;Tipo Hora;Horas Contratadas;Hora Inicio Diurna;"
            "Hora Final Diurna\r\nLunes;MAT101;1;2;07:00;09:00\r\n"
            "Martes;ZZZ999;1;2;11:00;09:00\r\n");
    // Closing flushes the rows to disk before the import opens the file.
    bad.close();
    // The faulty sheet goes first, so the final picture shows the schedule after the good one has
    // been read.
    for (const auto& [file, name] :
         {std::pair{refused, QStringLiteral("27-importar-hoja-con-errores")},
          std::pair{sheet, QStringLiteral("27-importar-hoja")}}) {
        // The empty name skips the picture of the file box. `name = name` makes a copy because a
        // structured binding cannot be captured directly before C++20.
        answerFileBox(s, QString(), file, [&s, name = name] { acknowledge(s, name); });
        tools(s).importLines(SheetFile::Csv);
        activate(s.frame);
    }
    picture(s.frame, QStringLiteral("27-importar-hecho"));
    tidy(s);
}

// Exports whichever schedule is current; unlike csvRoundTrip, it does not move to one of its own.
void excelExport(const Scene& s) {
    exportSchedule(s, SheetFile::Xlsx, QStringLiteral("28-exportar-excel"),
                   outputPath(QStringLiteral("horario.xlsx")));
    tidy(s);
}

void syncHistory(const Scene& s) {
    goTo(s, 43512876, "9");
    activate(s.frame);
    whenModal(QStringLiteral("las sincronizaciones"), [&s](QWidget* modal) {
        pictureScreen(s.frame, QStringLiteral("29-sincronizaciones-contrato"));
        // Index 1 is the second page; the first is pictured before the switch.
        if (auto* pages = modal->findChild<QTabWidget*>(QStringLiteral("PgcSincronizaciones")))
            pages->setCurrentIndex(1);
        pictureScreen(s.frame, QStringLiteral("29-sincronizaciones-fallidos"));
        click(modal, QStringLiteral("Cerrar"));
    });
    tools(s).spbSincronizaciones->Click();
    tidy(s);
}

void headerDeleteQuestion(const Scene& s) {
    whenModal(QStringLiteral("el borrado del horario"), [&s](QWidget* modal) {
        pictureScreen(s.frame, QStringLiteral("30-borrar-horario-pregunta"));
        // "No" keeps the schedule, so only the question is pictured.
        click(modal, QStringLiteral("No"));
    });
    s.form.ZNvgdrFrm->click(Button::Delete);
    tidy(s);
}

void closingWithPendingEdit(const Scene& s) {
    s.form.PageControl1->setCurrentWidget(s.form.TabSheet1);
    // The typed value is left unposted, so there is a pending change when the window is asked to
    // close.
    typeInto(s.form.DBECodCado, "2");
    whenModal(QStringLiteral("la pregunta al cerrar"), [&s](QWidget* modal) {
        pictureScreen(s.frame, QStringLiteral("31-cerrar-con-cambios"));
        click(modal, QStringLiteral("Cancelar"));
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);  // Salir
    settle();
    // "Cancelar" should have kept the window open; if it closed anyway, this is only reported on
    // stderr and the walk goes on.
    if (!s.frame.isVisible()) std::fprintf(stderr, "zdshots: la ventana se cerró\n");
    tidy(s);
}

}  // namespace zdshots

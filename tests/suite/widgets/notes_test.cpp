// The notes button: what a clerk types in its dialog is kept in the company database, per form
// and record key, and read back by a later connection; a note that cannot be stored keeps its
// text in the box and the clerk is told why.
#include <sys/stat.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/core/failure_cause.h"
#include "platform/db/dataset.h"
#include "server/backends.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/notes_store.h"
#include "suite/services/session.h"
#include "suite/widgets/notes_dialog.h"
#include "suite/widgets/z_notas.h"
#include "support/ordinary_user.h"

namespace zd::suite::qt_testing {
namespace {

using zd::testing::whenModalShown;

// The notes button of the teacher's form over a header-like dataset holding one teacher, on a
// database of its own.
class NotesTest : public QtSuiteTest {
protected:
    NotesTest() {
        db::FieldDef code;
        code.name = "COD_EMPL";
        code.type = DataType::Float;
        teacher.addField(code);
        server::ResultSet rows;
        rows.columns = {{"COD_EMPL", DataType::Float, 0}};
        rows.rows = {{Value(43512876.0)}};
        teacher.setLocalData(std::move(rows));
        teacher.open();
        button.DataSet = &teacher;
        button.Campo = "COD_EMPL";
        button.TituloForma = "Horario Docentes";
        button.Forma = "FrmDiZoduv";
        button.Usuario = "NOMINA";
        application().tag = 1;  // the company the clerk works in
    }

    // Clicks the button and, in the dialog that opens, types `text`, clicks "Agregar" and then
    // `inDialog`; the dialog is closed afterwards.
    void typeNote(
        const std::string& text,
        const std::function<void(NotesDialog&)>& inDialog = [](NotesDialog&) {}) {
        bool opened = false;
        whenModalShown([&](QWidget* w) {
            auto* dialog = qobject_cast<NotesDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            dialog->editor()->setPlainText(QString::fromStdString(text));
            dialog->addButton()->click();
            inDialog(*dialog);
        });
        button.Click();
        EXPECT_TRUE(opened);
    }

    const test::TempDatabase database{"zd_notes"};
    db::DataSet teacher{"QryDiZoduv"};
    TZNotas button;
};

TEST_F(NotesTest, NotesTypedInTheDialogAreReadBackAfterTheConnectionIsReopened) {
    // A database made before the notes table gets it when it is opened.
    {
        const auto older = server::openSqliteConnection(database.path);
        older->execute("DtsPGeneral", "DROP TABLE GN_NOTAS", {});
        older->execute("DtsPGeneral", "PRAGMA user_version = 1", {});
    }
    const DateTime before = DateTime::now();
    {
        SDCOMConnection first;
        first.connect("sqlite", database.path);
        button.Conexion = &first;
        typeNote("  Dicta solo en la noche  ", [](NotesDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Horario Docentes - 43512876");
            EXPECT_TRUE(dialog.editor()->toPlainText().isEmpty());
            dialog.addButton()->click();  // nothing left to add
            EXPECT_EQ(dialog.list()->count(), 1);
        });
        button.Campo.clear();  // the notes of the form as a whole
        typeNote("Revisar los horarios en enero");
    }
    const DateTime after = DateTime::now();

    SDCOMConnection reopened;
    reopened.connect("sqlite", database.path);
    const NotesStore store(reopened.server(), 1);
    const std::vector<Note> teacherNotes = store.notes("FrmDiZoduv", "43512876");
    ASSERT_EQ(teacherNotes.size(), 1u);
    EXPECT_EQ(teacherNotes[0].text, "Dicta solo en la noche");
    EXPECT_EQ(teacherNotes[0].user, "NOMINA");
    EXPECT_GE(teacherNotes[0].written.days, before.days);
    EXPECT_LE(teacherNotes[0].written.days, after.days);
    const std::vector<Note> formNotes = store.notes("FrmDiZoduv", "");
    ASSERT_EQ(formNotes.size(), 1u);
    EXPECT_EQ(formNotes[0].text, "Revisar los horarios en enero");
    EXPECT_TRUE(store.notes("FrmOtraForma", "43512876").empty());

    // The teacher's dialog opened again lists the kept note first, then the one added now.
    button.Campo = "COD_EMPL";
    button.Conexion = &reopened;
    typeNote("Pidió cambio de jornada", [](NotesDialog& dialog) {
        ASSERT_EQ(dialog.list()->count(), 2);
        EXPECT_TRUE(dialog.list()->item(0)->text().endsWith("NOMINA: Dicta solo en la noche"));
        EXPECT_TRUE(dialog.list()->item(1)->text().endsWith("NOMINA: Pidió cambio de jornada"));
    });
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
}

// A note longer than the list is wide is shown whole, on the lines it needs, with nothing to
// scroll sideways to.
TEST_F(NotesTest, ALongNoteIsShownWholeInTheList) {
    SDCOMConnection writable;
    writable.connect("sqlite", database.path);
    button.Conexion = &writable;
    const std::string note =
        "Pidió dictar solo en la jornada nocturna desde febrero; la decanatura lo aprobó el "
        "20 de enero y queda pendiente el cambio de grupo de Cálculo diferencial.";
    typeNote(note, [&](NotesDialog& dialog) {
        QListWidget& list = *dialog.list();
        ASSERT_EQ(list.count(), 1);
        QApplication::processEvents();
        const QRect place = list.visualItemRect(list.item(0));
        const QRect needed = list.fontMetrics().boundingRect(
            QRect(0, 0, place.width(), 100000), Qt::TextWordWrap, list.item(0)->text());
        EXPECT_LE(place.right(), list.viewport()->width());
        EXPECT_LE(needed.width(), place.width());
        EXPECT_LE(needed.height(), place.height());
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    });
}

TEST_F(NotesTest, AClerkOfOneCompanyNeverSeesTheNotesOfAnother) {
    SDCOMConnection connection;
    connection.connect("sqlite", database.path);
    button.Conexion = &connection;
    typeNote("Solo para la empresa 1");
    application().tag = 3;  // the same teacher's record, in company 3
    typeNote("Solo para la empresa 3", [](NotesDialog& dialog) {
        ASSERT_EQ(dialog.list()->count(), 1);
        EXPECT_TRUE(dialog.list()->item(0)->text().endsWith("Solo para la empresa 3"));
    });
    for (const auto& [company, text] :
         {std::pair{1, "Solo para la empresa 1"}, std::pair{3, "Solo para la empresa 3"}}) {
        const std::vector<Note> kept =
            NotesStore(connection.server(), company).notes("FrmDiZoduv", "43512876");
        ASSERT_EQ(kept.size(), 1u) << company;
        EXPECT_EQ(kept[0].text, text);
    }
    EXPECT_TRUE(NotesStore(connection.server(), 2).notes("FrmDiZoduv", "43512876").empty());
}

TEST_F(NotesTest, ARefusedNoteKeepsItsTextAndTheClerkIsToldWhy) {
    SDCOMConnection writable;
    writable.connect("sqlite", database.path);
    button.Conexion = &writable;
    const std::string tooLong(kNoteTextWidth + 1, 'a');
    typeNote(tooLong, [&](NotesDialog& dialog) {
        EXPECT_TRUE(dialog.editor()->toPlainText().toStdString() == tooLong);
        EXPECT_EQ(dialog.list()->count(), 0);
    });
    typeNote("Dicta solo en la noche");
    teacher.close();
    button.Click();  // no record: a message, no dialog
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{
                               "error: No se pudo guardar la nota: La nota tiene 4001 caracteres; "
                               "el máximo es 4000.",
                               std::string("confirm: ") + kAddBeforeClosing,  // answered No
                               "message: No hay un registro para consultar sus notas."}));
    teacher.open();

    // A database this workstation may only read: the note is refused before anything is
    // tried, the text stays in the box and the kept note in the list.
    boxes.shown.clear();
    ASSERT_EQ(chmod(database.path.c_str(), 0444), 0);
    const int status = test::asOrdinaryUser([&] {
        SDCOMConnection readOnly;
        readOnly.connect("sqlite", database.path);
        if (!readOnly.server().readOnly()) return 1;
        button.Conexion = &readOnly;
        int failed = 2;  // the dialog did not open
        typeNote("Pendiente firmar el contrato", [&](NotesDialog& dialog) {
            failed = dialog.editor()->toPlainText() != "Pendiente firmar el contrato" ? 3
                     : dialog.list()->count() != 1                                    ? 4
                                                                                      : 0;
        });
        if (failed) return failed;
        const std::vector<std::string> expected = {
            "error: No se pudo guardar la nota: " + readOnlyRefusal(),
            std::string("confirm: ") + kAddBeforeClosing};
        if (boxes.shown == expected) return 0;
        for (const std::string& shown : boxes.shown) std::fprintf(stderr, "%s\n", shown.c_str());
        return 5;
    });
    EXPECT_EQ(status, 0) << "the check that failed";
}

TEST_F(NotesTest, ClosingWithATextNotYetAddedAsksWhetherToAddIt) {
    SDCOMConnection writable;
    writable.connect("sqlite", database.path);
    button.Conexion = &writable;
    const NotesStore store(writable.server(), 1);
    struct Case {
        bool addIt;
        std::size_t notesAfter;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        boxes.shown.clear();
        boxes.answer = c.addIt;
        whenModalShown([](QWidget* w) {
            auto* dialog = qobject_cast<NotesDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->editor()->setPlainText(QStringLiteral("Llamar a la docente"));
            dialog->findChild<QPushButton*>(QStringLiteral("BitBtnCerrar"))->click();
        });
        button.Click();
        EXPECT_EQ(boxes.shown,
                  std::vector<std::string>{std::string("confirm: ") + kAddBeforeClosing});
        EXPECT_EQ(store.notes("FrmDiZoduv", "43512876").size(), c.notesAfter) << c.addIt;
    }

    // Yes, but the store refuses: the dialog stays open with the text, until the clerk
    // closes it again and answers No.
    boxes.shown.clear();
    boxes.answer = true;
    bool stayedOpen = false;
    whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<NotesDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->editor()->setPlainText(QString(kNoteTextWidth + 1, QChar('a')));
        dialog->reject();
        stayedOpen =
            dialog->isVisible() &&
            static_cast<std::size_t>(dialog->editor()->toPlainText().size()) > kNoteTextWidth;
        boxes.answer = false;
        dialog->reject();
    });
    button.Click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(store.notes("FrmDiZoduv", "43512876").size(), 1u);
}

}  // namespace
}  // namespace zd::suite::qt_testing

// QtDialogs: the suite's boxes as real Qt message boxes with Spanish buttons.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>

#include "fixture.h"
#include "platform/core/error.h"
#include "platform/core/failure_log.h"
#include "server/backends.h"
#include "suite/services/level_tree.h"
#include "suite/services/notes_store.h"
#include "suite/services/qbe.h"
#include "suite/widgets/criteria_dialog.h"
#include "suite/widgets/level_dialog.h"
#include "suite/widgets/notes_dialog.h"
#include "suite/widgets/qt_dialogs.h"
#include "support/stderr_capture.h"

namespace zd::suite::qt_testing {
namespace {

using zd::testing::whenModalShown;

// Clicks the button with `caption` of the next message box, recording its texts.
void press(const QString& caption, QStringList& seen) {
    // Callers arm this before the call that opens the box, since that call blocks until the box is
    // answered. `seen` is held by reference and must outlive the box, while `caption` is copied.
    whenModalShown([caption, &seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen << box->text();
        for (QAbstractButton* b : box->buttons()) {
            // `text()` returns a copy, so dropping the mnemonic mark leaves the button as it was:
            // "&No" is recorded and compared as "No".
            seen << b->text().remove(QLatin1Char('&'));
            // A click does not end the loop: the blocked call returns only after this callback
            // does, so the captions after the clicked one are recorded too.
            if (b->text().remove(QLatin1Char('&')) == caption) b->click();
        }
    });
}

TEST(QtDialogsTest, ConfirmationAnswersWithSiAndNo) {
    // Qt needs its application object before a widget can be created.
    zd::testing::qtApp();
    QtDialogs boxes;
    QStringList seen;
    press("Sí", seen);
    EXPECT_TRUE(boxes.confirm("¿Desea actualizar la fecha de vencimiento?"));
    // The text comes first, then the captions in the order of `buttons()`; "No" is there although
    // "Sí" was pressed.
    EXPECT_EQ(seen, (QStringList{"¿Desea actualizar la fecha de vencimiento?", "Sí", "No"}));
    // `press` appends, so the texts of the first box would otherwise mix with those of the second.
    seen.clear();
    press("No", seen);
    EXPECT_FALSE(boxes.confirm("¿Desea actualizar la fecha de vencimiento?"));
}

TEST(QtDialogsTest, AChoiceOffersSiNoAndCancelarAndEscapeCancels) {
    zd::testing::qtApp();
    QtDialogs boxes;
    for (const auto& [caption, choice] :
         {std::pair{"Sí", Dialogs::Choice::Yes}, std::pair{"No", Dialogs::Choice::No},
          std::pair{"Cancelar", Dialogs::Choice::Cancel}}) {
        QStringList seen;
        press(QString::fromUtf8(caption), seen);
        EXPECT_EQ(boxes.choose("¿Exportar todo?"), choice) << caption;
        // Sorting goes by character code, so the question, recorded first, ends up last: "¿" comes
        // after the letters C, N and S.
        seen.sort();  // the style lays the buttons out in its own order
        EXPECT_EQ(seen, (QStringList{"Cancelar", "No", "Sí", "¿Exportar todo?"}));
    }
    // No button is clicked here; the key goes to the box itself and has to give the same answer as
    // "Cancelar", not that of "No".
    whenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(boxes.choose("¿Exportar todo?"), Dialogs::Choice::Cancel);
}

TEST(QtDialogsTest, MessagesHaveOneAceptarButtonAndInstallingReturnsThePrevious) {
    zd::testing::qtApp();
    QtDialogs boxes;
    QStringList seen;
    press("Aceptar", seen);
    boxes.error("El Centro de Costo [9] ... No Existe.");
    // Comparing the whole list also shows that there is no second button.
    EXPECT_EQ(seen, (QStringList{"El Centro de Costo [9] ... No Existe.", "Aceptar"}));

    Dialogs* before = installQtDialogs();
    // A failed EXPECT lets the test go on, so the previous dialogs are put back below even then;
    // `dialogs()` is shared with the tests that run later.
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
    setDialogs(before);
}

// The framework's error box, called while a zd::Error is being handled, offers that error's
// detail (the library's own text) behind its details button, never in the message.
TEST(QtDialogsTest, TheErrorBoxShowsTheDetailOfTheErrorBeingHandledOnRequest) {
    zd::testing::qtApp();
    QtDialogs boxes;
    for (const std::string& detail : {std::string("SQLite 5: database is locked"), std::string()}) {
        // The starting text differs from both expected details. If the callback did not run, the
        // pass with an empty detail would still fail instead of matching an untouched empty
        // string.
        QString text, shownDetail = "sin mirar", detailsButton, detailsButtonOpen;
        whenModalShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            text = box->text();
            shownDetail = box->detailedText();
            // Whatever is not "Aceptar" is taken as the details button. Its caption is read before
            // and after the click because it changes as the details open; the mnemonic mark stays
            // in, as the expected captions include it.
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                if (b->text().remove(QLatin1Char('&')) == "Aceptar") continue;
                detailsButton = b->text();
                b->click();
                QCoreApplication::processEvents();
                detailsButtonOpen = b->text();
            }
            // Opening the details leaves the box up, so it has to be closed here for `error` to
            // return.
            box->accept();
        });
        try {
            throw Error("Error del servidor de aplicaciones: la base de datos está ocupada",
                        detail);
        } catch (const Error& e) {
            // Only the message is passed. The box gets the detail from the exception in flight, so
            // this call has to be made inside the handler.
            boxes.error(e.message());
        }
        EXPECT_EQ(text, "Error del servidor de aplicaciones: la base de datos está ocupada");
        EXPECT_EQ(shownDetail, QString::fromStdString(detail));
        if (!detail.empty()) {
            EXPECT_EQ(detailsButton, "&Mostrar detalles...");
            EXPECT_EQ(detailsButtonOpen, "&Ocultar detalles...");
        }
    }
}

// A real failure of the database: the error box's details show exactly the detail that the
// administrator's log holds under the message, the library's code and text.
TEST(QtDialogsTest, TheErrorBoxDetailsAreTheTextTheFailureLogHolds) {
    zd::testing::qtApp();
    QtDialogs boxes;
    // Declared before the connection, so it is destroyed after it and the file is still there
    // while the connection closes.
    const test::TempDatabase database("zd_details_log");
    const auto server = server::openSqliteConnection(database.path);
    const auto insert = [&] {
        server->execute("DtsPGnEmpre", "INSERT INTO GN_EMPRE (COD_EMPR) VALUES (7)", {});
    };
    // The first insert succeeds and takes key 7, which makes the identical second one fail on a
    // duplicate key.
    insert();
    QString shownDetail;
    whenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shownDetail = box->detailedText();
        box->accept();
    });
    // Kept outside the block because the expected log entry is built from it after the handler has
    // ended.
    std::string message;
    {
        const test::StderrCapture quiet;
        try {
            insert();  // the same key again
        } catch (const Error& e) {
            message = e.message();
            boxes.error(e.message());
        }
    }
    // If the second insert did not throw, no box opened and this is still empty. Stopping here
    // matters because splitting an empty string gives one empty line, which would build a
    // meaningless entry.
    ASSERT_FALSE(shownDetail.isEmpty());
    std::string logged;
    {
        std::ifstream in(failureLogPath());
        std::stringstream text;
        text << in.rdbuf();
        logged = text.str();
    }
    // The expected entry is the message on a line of its own, then each line of the detail
    // indented by four spaces; a two-line detail thus gives three lines.
    std::string entry = message + "\n";
    for (const QString& line : shownDetail.split(QLatin1Char('\n')))
        entry += "    " + line.toStdString() + "\n";
    // The log may hold other entries, so the entry is searched for as one block rather than
    // compared with the whole file.
    EXPECT_NE(logged.rfind(entry), std::string::npos) << logged;
    // This is SQLite's extended code for a primary key violation, 19 + 6 * 256, so the detail has
    // to carry more than the general constraint code 19.
    EXPECT_NE(shownDetail.indexOf(QStringLiteral("SQLite 1555")), -1) << shownDetail.toStdString();
}

// The suite's own dialogs carry names of the layout's style; what a screen reader says is
// each control's caption (or, for a list, the caption of its label).
TEST(SuiteDialogNames, LevelNotesAndCriteriaDialogsNameTheirControls) {
    zd::testing::qtApp();
    LevelTree tree;
    // None of the three dialogs is shown: the names have to be in place once the constructor
    // returns.
    const LevelDialog levels(tree, 1);
    const test::TempDatabase database("zd_dialog_names");
    const auto server = server::openSqliteConnection(database.path);
    NotesStore store(*server, 1);
    const NotesDialog notes(store, "FrmDiZoduv", "1", "ADMIN", "Notas");
    const TZSDBQbe qbe;
    const CriteriaDialog criteria(qbe, {});
    struct Case {
        // A reference to the base class lets one loop check three dialog types; the dialogs are
        // locals that outlive the table.
        const QDialog& dialog;
        const char* name;
        std::vector<std::pair<const char*, const char*>> controls;  // objectName, spoken name
    };
    for (const Case& c : {Case{levels,
                               "FrmNiveles",
                               {{"VstNiveles", "Niveles"},
                                {"BitBtnAceptar", "Aceptar"},
                                {"BitBtnCancelar", "Cancelar"}}},
                          Case{notes,
                               "FrmNotas",
                               {{"LbxNotas", "Notas registradas"},
                                {"MemNota", "Nueva nota"},
                                {"LblNotas", "Notas registradas:"},
                                {"BitBtnAgregar", "Agregar"},
                                {"BitBtnCerrar", "Cerrar"}}},
                          Case{criteria,
                               "FrmCriterios",
                               {{"GrdCriterios", "Condiciones"},
                                {"BitBtnAgregar", "Agregar condición"},
                                {"BitBtnQuitar", "Quitar"},
                                {"BitBtnAceptar", "Aceptar"},
                                {"BitBtnCancelar", "Cancelar"}}}}) {
        EXPECT_EQ(c.dialog.objectName(), c.name);
        for (const auto& [name, spoken] : c.controls) {
            // The search is made within one dialog because object names repeat between them:
            // "BitBtnAgregar" is spoken "Agregar" in the notes and "Agregar condición" in the
            // criteria.
            const auto found = c.dialog.findChildren<QWidget*>(QString::fromLatin1(name));
            // Exactly one match is required: `front()` on an empty list would be invalid, and with
            // two controls of the same name only the first would be checked.
            ASSERT_EQ(found.size(), 1) << c.name << "." << name;
            EXPECT_EQ(found.front()->accessibleName(), QString::fromUtf8(spoken))
                << c.name << "." << name;
        }
    }
}

}  // namespace
}  // namespace zd::suite::qt_testing

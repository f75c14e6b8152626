/*
 * Runs the time dialog and the row search dialog modally, with the user's answers queued
 * beforehand on zero-delay timers. pickTime and EjecutarConsulta return only when the dialog
 * closes, so an answer must be queued before the call. The search tests add a demonstration
 * database and lend its connection to the dialog for one run; after an accepted row or a server
 * error, the dialog's dataset must be closed and hold no connection.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include "module/host/demo_database.h"
#include "module/host/qt_application.h"
#include "module/ui/captura.h"
#include "module/ui/frm_horario.h"
#include "platform/connection/connection.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "server/backends.h"

namespace zd::module::ui {
namespace {

// Presses `button` as soon as the modal run that follows has started.
void pressWhenShown(QPushButton* button) {
    // The timer can fire only once an event loop runs, which here is the dialog's own. With the
    // button as context object, a button destroyed earlier cancels the click.
    QTimer::singleShot(0, button, [button] { button->click(); });
}

class Dialogs : public ::testing::Test {
protected:
    // Qt widgets need an application object, and the test bodies build their dialogs after this.
    void SetUp() override { host::ensureApplication(); }
};

TEST_F(Dialogs, TimeDialogReturnsThePickedTimeOnAcceptOnly) {
    TFrmHorario dialog;
    EXPECT_TRUE(dialog.Timer1->isActive());
    EXPECT_EQ(dialog.Timer1->interval(), 1000);
    EXPECT_FALSE(dialog.EdtHoraActual->text().isEmpty());

    pressWhenShown(dialog.BitBtn1);
    const auto accepted = dialog.pickTime(DateTime::fromTime(14, 30, 0));
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(*accepted, DateTime::fromTime(14, 30, 0));
    EXPECT_EQ(accepted->datePart(), 0.0);
    EXPECT_EQ(dialog.LblFormato->text().toStdString(), formatSettings().shortTime);

    // A date-time starts the picker at its time of day.
    pressWhenShown(dialog.BitBtn1);
    // Only the time of day survives: 2 March 2026 07:05:09 goes in, 07:05:09 with no date comes
    // out.
    const auto fromDateTime = dialog.pickTime(DateTime::fromParts(2026, 3, 2, 7, 5, 9));
    ASSERT_TRUE(fromDateTime.has_value());
    EXPECT_EQ(*fromDateTime, DateTime::fromTime(7, 5, 9));

    pressWhenShown(dialog.BitBtn2);
    EXPECT_FALSE(dialog.pickTime(DateTime::fromTime(8, 0, 0)).has_value());
}

class SearchDialog : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        connection = server::openSqliteConnection(db.path);
    }
    // Members are destroyed in reverse order, so the connection goes before the database it has
    // open.
    test::DemoDatabase db;
    std::unique_ptr<server::Connection> connection;
};

TEST_F(SearchDialog, AcceptedRowComesBackAndTheConnectionIsOnlyLent) {
    TCaptura dialog;
    const StringList query{"SELECT COD_CARG, NOM_CARG", "FROM BI_CARGO",
                           "WHERE COD_EMPR = 1 ORDER BY COD_CARG"};
    // Moving to the second row before accepting tells "the current row" apart from "the first
    // row".
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.BitBtnAceptar->isEnabled());
        dialog.CdsTmp.next();
        dialog.BitBtnAceptar->click();
    });
    const auto row = dialog.EjecutarConsulta(*connection, query, "Cargos");
    ASSERT_TRUE(row.has_value());
    ASSERT_EQ(row->size(), 2u);
    // Reading the same query directly afterwards also shows that the lent connection still works.
    const server::ResultSet expected = connection->open(
        "DtsPGeneral",
        "SELECT COD_CARG, NOM_CARG FROM BI_CARGO WHERE COD_EMPR = 1 ORDER BY COD_CARG", {});
    ASSERT_GE(expected.rows.size(), 2u);
    EXPECT_EQ((*row)[0], expected.rows[1][0]);
    EXPECT_EQ((*row)[1], expected.rows[1][1]);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cargos"));
    EXPECT_FALSE(dialog.CdsTmp.active());
    EXPECT_EQ(dialog.CdsTmp.remoteServer, nullptr);

    pressWhenShown(dialog.BitBtn2);
    EXPECT_FALSE(dialog.EjecutarConsulta(*connection, query, "Cargos").has_value());
}

TEST_F(SearchDialog, WithoutRowsAcceptIsDisabledAndDoubleClickDoesNothing) {
    TCaptura dialog;
    // The double click must leave the dialog open, so BitBtn2 has to end the modal run.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_FALSE(dialog.BitBtnAceptar->isEnabled());
        dialog.DBGrid1DblClick();
        EXPECT_TRUE(dialog.isVisible());
        dialog.BitBtn2->click();
    });
    EXPECT_FALSE(
        dialog.EjecutarConsulta(*connection, {"SELECT COD_CARG FROM BI_CARGO WHERE 1 = 0"}, "Vacío")
            .has_value());
}

// No answer is queued, because the error must leave the call before any modal run begins.
TEST_F(SearchDialog, ServerErrorIsRaisedBeforeShowing) {
    TCaptura dialog;
    EXPECT_THROW(dialog.EjecutarConsulta(*connection, {"SELECT * FROM NO_EXISTE"}, "x"), Error);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.CdsTmp.active());
    EXPECT_EQ(dialog.CdsTmp.remoteServer, nullptr);
}

}  // namespace
}  // namespace zd::module::ui

// The header's record view tells the clerk what is so as he types: a contract that has its
// schedule already, a pick that starts the edit, the category's name, totals that are not
// his to type.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include "platform/widgets/qt_app.h"
#include "shown_form.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui {
namespace {

using zd::testing::whenModalShown;

class HeaderRecordView : public test::ShownForm {};

TEST_F(HeaderRecordView, ANewHeaderForAContractWithItsScheduleIsToldWhenTheTeacherIsEntered) {
    TFrmDiZoduv& f = shownForm();
    // Taken before the insert, so the last line can show that neither the refused entry nor the
    // cancelled one reached the table.
    const std::int64_t headers = scalar("SELECT COUNT(*) FROM NM_DHODO").asInteger();
    f.ZNvgdrFrm->click(widgets::Navigator::Button::Insert);
    std::string told;
    // Must be set up before the typing: the message box is modal, and this handler reads its text
    // and closes it so that the test can go on.
    whenModalShown([&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text().toStdString();
        static_cast<QMessageBox*>(box)->accept();
    });
    typeAndLeave(f.DBECodEmpl, "43512876");  // contract 9, which has its schedule
    QApplication::processEvents();
    EXPECT_EQ(told,
              "El Contrato [9] del Docente [43512876] ... Ya tiene Horario: búsquelo y "
              "modifíquelo en lugar de crear otro.");
    // The refusal puts the clerk back in the teacher's field and leaves the contract null, so
    // another teacher can be typed at once.
    EXPECT_EQ(f.focusWidget(), f.DBECodEmpl);
    EXPECT_TRUE(dm->QryDiZoduv.fieldByName("NRO_CONT").isNull());

    // A teacher whose contract has none is taken as before.
    typeAndLeave(f.DBECodEmpl, "8354123");
    EXPECT_EQ(f.DBENroCont->text().trimmed(), QStringLiteral("5"));
    // The earlier refusal did not end the insert; the second teacher goes into the same new
    // record.
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Insert);
    dm->QryDiZoduv.cancel();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DHODO").asInteger(), headers);
}

TEST_F(HeaderRecordView, APickFromALookupOnABrowsedHeaderStartsTheEdit) {
    TFrmDiZoduv& f = shownForm();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    // The set must be browsing here, or the Edit state found after the pick would not show that
    // the pick started it.
    ASSERT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    whenModalShown([this](QWidget*) {
        ASSERT_TRUE(search->CdsTmp.locate("COD_CARG", {Value("DOC02")}));
        search->BitBtnAceptar->click();
    });
    f.ZPFBiCargo->Click();
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
    EXPECT_EQ(f.DBECodCarg->text().trimmed(), QStringLiteral("DOC02"));
    // The name shown follows the picked code at once, before anything is posted.
    EXPECT_EQ(f.DBEDtfNmbCargo->text().trimmed(),
              QStringLiteral("Docente de planta tiempo completo"));
    dm->QryDiZoduv.cancel();
}

TEST_F(HeaderRecordView, TheCategoryShowsItsNameBesideItsCode) {
    TFrmDiZoduv& f = shownForm();
    EXPECT_EQ(f.DBEDtfNmbCategoria->text().trimmed(), QStringLiteral("Profesor asociado"));
    EXPECT_TRUE(f.DBEDtfNmbCategoria->isReadOnly());
    EXPECT_EQ(f.DBEDtfNmbCategoria->focusPolicy(), Qt::NoFocus);
    typeAndLeave(f.DBECodCado, "2");
    EXPECT_EQ(f.DBEDtfNmbCategoria->text().trimmed(), QStringLiteral("Profesor asistente"));
    dm->QryDiZoduv.cancel();
    // Cancelling brings back the old code, and the name must follow it back rather than keep the
    // one looked up for "2".
    EXPECT_EQ(f.DBEDtfNmbCategoria->text().trimmed(), QStringLiteral("Profesor asociado"));
}

TEST_F(HeaderRecordView, TheComputedTotalsLookAndBehaveReadOnly) {
    TFrmDiZoduv& f = shownForm();
    // The set is put in edit first, so that a total left unchanged by typing is owed to the
    // control and not to a record that is merely browsed.
    dm->QryDiZoduv.edit();
    for (widgets::DBEdit* total : {f.DBEdit3, f.DBEdit2}) {
        const QString shown = total->text();
        EXPECT_TRUE(total->isReadOnly()) << total->objectName().toStdString();
        EXPECT_EQ(total->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(total->palette().color(QPalette::Base), QColor(233, 233, 233));
        // The keys are sent straight to the control whatever has the focus, so refusing focus
        // would not stop them; being read-only must.
        QTest::keyClicks(total, QStringLiteral("99"));
        EXPECT_EQ(total->text(), shown);
    }
    // Guards against making all the edits of this group read-only along with the two totals.
    EXPECT_FALSE(f.DBEdit1->isReadOnly());  // the balance is the clerk's
    dm->QryDiZoduv.cancel();
}

}  // namespace
}  // namespace zd::module::ui

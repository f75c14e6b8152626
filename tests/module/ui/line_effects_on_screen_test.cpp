// What a line's save or cancel does to the header shows on screen as it is stored: the
// expiry date the clerk agreed to move, and a cancel that changes nothing leaves the header
// as it was — no error of the header's own, no edit left open.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/core/format_settings.h"
#include "platform/widgets/qt_app.h"
#include "shown_form.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"

namespace zd::module::ui {
namespace {

class LineEffectsOnScreen : public test::ShownForm {};

TEST_F(LineEffectsOnScreen, TheExpiryDateAgreedToShowsAsTheHeadersFechaVencimiento) {
    TFrmDiZoduv& f = shownForm();
    ASSERT_EQ(f.DBEFecVenc->text(), QStringLiteral("12/06/2026"));
    ASSERT_TRUE(f.DBGNmDdhod->selectField("FEC_FINA"));
    f.DBGNmDdhod->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.DBGNmDdhod, Qt::Key_F2);  // the cell's editor
    QWidget* cell = QApplication::focusWidget();
    ASSERT_NE(cell, f.DBGNmDdhod);
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cell, QStringLiteral("31/12/2026"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Edit);
    dialogs.answers = {true};  // "Sí" to the expiry-date question
    f.ZNNmDdhod->click(widgets::Navigator::Button::Post);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
              "confirm: Esta operacion cambia la fecha de vencimiento del contrato de 12/06/2026 "
              "a 31/12/2026 . Desea cambiarla ?");
    const DateTime moved = DateTime::fromDate(2026, 12, 31);
    EXPECT_EQ(scalar("SELECT fec_venc FROM NM_CONTR WHERE COD_EMPR = 1 AND COD_EMPL = 43512876 "
                     "AND NRO_CONT = '9'")
                  .asDateTime(),
              moved);
    EXPECT_EQ(stored("FEC_VENC").asDateTime(), moved);
    EXPECT_EQ(f.DBEFecVenc->text(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
}

TEST_F(LineEffectsOnScreen, CancellingALineOfAnIncompleteHeaderLeavesTheHeaderAlone) {
    TFrmDiZoduv& f = shownForm("10", true);  // no area nor department; the academic system on
    f.ZNNmDdhod->click(widgets::Navigator::Button::Insert);
    f.ZNNmDdhod->click(widgets::Navigator::Button::Cancel);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Browse);
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.LblEstado->text(), QStringLiteral("Consultando"));
}

}  // namespace
}  // namespace zd::module::ui

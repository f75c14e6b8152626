// Entering a new line in the lines grid: "+" takes the clerk into the grid, and opening a pick
// list (Alt+Down) shows the whole list and saves nothing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>

#include "platform/widgets/grid_delegate.h"
#include "platform/widgets/qt_app.h"
#include "shown_form.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"

namespace zd::module::ui {
namespace {

class LinesEntry : public test::ShownForm {
protected:
    std::int64_t storedLines() {
        return scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPL = 43512876 AND NRO_CONT = '9'")
            .asInteger();
    }
    static QComboBox* openList(suite::TTarselDBgrid& grid) {
        return qobject_cast<QComboBox*>(grid.indexWidget(grid.currentIndex()));
    }
};

TEST_F(LinesEntry, PlusTakesTheFocusIntoTheGridOnTheNewLinesFirstColumn) {
    TFrmDiZoduv& f = shownForm();
    const Value expiry = dm->QryDiZoduv.fieldValue("FEC_VENC");
    f.DBEFecVenc->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    f.ZNNmDdhod->click(widgets::Navigator::Button::Insert);
    QApplication::processEvents();
    EXPECT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Insert);
    EXPECT_EQ(f.focusWidget(), f.DBGNmDdhod);
    EXPECT_EQ(f.DBGNmDdhod->selectedFieldName(), "DIA_SEMA");
    QTest::keyClicks(f.DBGNmDdhod, QStringLiteral("18:00"));  // what used to land in the header
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("FEC_VENC"), expiry);
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    QTest::keyClick(f.focusWidget(), Qt::Key_Escape);  // the cell
    dm->QryNmDdhod.cancel();
}

TEST_F(LinesEntry, AltDownOpensTheWholePickListAndSavesNothing) {
    TFrmDiZoduv& f = shownForm();
    const std::int64_t before = storedLines();
    f.ZNNmDdhod->click(widgets::Navigator::Button::Insert);
    QApplication::processEvents();
    struct Case {
        const char* field;
        const char* chosen;  // the second item
        const char* stored;
    };
    for (const Case& c :
         {Case{"NIV_ASIG", "2 - Posgrado", "2"}, Case{"DIA_SEMA", "2 - Martes", "2"}}) {
        ASSERT_TRUE(f.DBGNmDdhod->selectField(c.field));
        QTest::keyClick(f.DBGNmDdhod, Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Insert) << c.field;
        EXPECT_EQ(storedLines(), before) << c.field;
        EXPECT_EQ(f.DBGNmDdhod->selectedFieldName(), c.field);
        QComboBox* list = openList(*f.DBGNmDdhod);
        ASSERT_NE(list, nullptr) << c.field;
        ASSERT_TRUE(list->view()->isVisible()) << c.field;
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest =
                std::max(widest, list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_GE(list->view()->viewport()->width(), widest) << c.field;  // nothing cut

        QTest::keyClick(list->view(), Qt::Key_Down);  // the second item
        QTest::keyClick(list->view(), Qt::Key_Return);
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.chosen));
        QTest::keyClick(list, Qt::Key_Return);  // the cell takes it
        QApplication::processEvents();
        EXPECT_EQ(dm->QryNmDdhod.fieldValue(c.field), Value(c.stored)) << c.field;
        EXPECT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Insert);
        EXPECT_EQ(storedLines(), before);
    }
    dm->QryNmDdhod.cancel();
}

// A line refers to a subject that exists: a code typed in the grid that names none is
// refused with its message and stays in the cell to be corrected; the line keeps no subject.
TEST_F(LinesEntry, AnUnknownSubjectIsRefusedInTheGrid) {
    TFrmDiZoduv& f = shownForm();
    f.ZNNmDdhod->click(widgets::Navigator::Button::Insert);
    ASSERT_TRUE(f.DBGNmDdhod->selectField("COD_ASIG"));
    QTest::keyClick(f.DBGNmDdhod, Qt::Key_F2);
    QPointer<QWidget> cell = QApplication::focusWidget();
    ASSERT_NE(cell, f.DBGNmDdhod);
    QTest::keyClicks(cell, QStringLiteral("QUI999"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown,
              std::vector<std::string>{"error: La Asinatura [QUI999] ... No Existe."});
    EXPECT_TRUE(dm->QryNmDdhod.fieldByName("COD_ASIG").isNull());
    QWidget* again = nullptr;  // the editor again, with what was typed
    ASSERT_TRUE(QTest::qWaitFor([&] {
        again = cell ? nullptr : f.DBGNmDdhod->indexWidget(f.DBGNmDdhod->currentIndex());
        return again != nullptr;
    }));
    EXPECT_EQ(f.DBGNmDdhod->selectedFieldName(), "COD_ASIG");
    EXPECT_EQ(widgets::GridDelegate::editorText(again), QStringLiteral("QUI999"));
    QTest::keyClick(again, Qt::Key_Escape);
    dm->QryNmDdhod.cancel();
}

}  // namespace
}  // namespace zd::module::ui

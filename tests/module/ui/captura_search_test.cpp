// Finding a row in the search dialog: by the beginning of a value in the chosen column, by a
// value typed apart, and what a text of the wrong type does.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "suite/widgets/tarsel_dbgrid.h"

#include "module/ui/captura_fixture.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/speed_button.h"

namespace zd::test {
namespace {

class CapturaSearch : public CapturaTest {
protected:
    void choose(int column) {
        dialog.CmbCampos->setCurrentIndex(column);
        dialog.CmbCamposClick();
    }
};

TEST_F(CapturaSearch, TypingMovesToTheFirstMatchingRowOfTheChosenColumn) {
    struct Case {
        int column;
        const char* typed;
        int startCode;
        int expectedCode;
    };
    // Numbers match when equal, texts by their beginning in any letter case; without a
    // match the row stays.
    const Case cases[] = {{0, "1", 12, 1}, {0, "12", 1, 12},   {0, "2", 5, 5},
                          {1, "1", 12, 5}, {1, "QUIN", 1, 12}, {1, "m", 12, 1}};
    run([&] {
        for (const Case& c : cases) {
            choose(c.column);
            dialog.CdsTmp.locate("COD_TNOM", {Value(c.startCode)});
            QTest::keyClicks(dialog.edtBusqueda, c.typed);
            EXPECT_EQ(current("COD_TNOM"), Value(c.expectedCode)) << c.column << " " << c.typed;
        }
        dialog.BitBtn2->click();
    });
}

TEST_F(CapturaSearch, ALetterInANumericColumnIsUndoneAndEmptiesTheValueBox) {
    run([&] {
        choose(0);
        QTest::keyClicks(dialog.edtBusqueda, "5");
        dialog.edtValor->setText(QStringLiteral("algo"));
        QTest::keyClicks(dialog.edtBusqueda, "x");
        EXPECT_EQ(dialog.edtBusqueda->text(), QStringLiteral("5"));
        EXPECT_TRUE(dialog.edtValor->text().isEmpty());
        EXPECT_EQ(current("COD_TNOM"), Value(5));
        dialog.BitBtn2->click();
    });
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CapturaSearch, SearchByValueAndChangingTheColumnEmptiesBothBoxes) {
    run([&] {
        choose(1);
        dialog.edtValor->setText(QStringLiteral("quin"));
        dialog.SpeedButton1->Click();
        EXPECT_EQ(dialog.edtBusqueda->text(), QStringLiteral("quin"));
        EXPECT_EQ(current("COD_TNOM"), Value(12));
        // A value of the wrong type brings back what the box held before.
        choose(0);
        QTest::keyClicks(dialog.edtBusqueda, "5");
        dialog.edtValor->setText(QStringLiteral("cinco"));
        dialog.SpeedButton1->Click();
        EXPECT_EQ(dialog.edtBusqueda->text(), QStringLiteral("5"));
        EXPECT_EQ(current("COD_TNOM"), Value(5));
        dialog.edtValor->setText(QStringLiteral("1"));
        emit dialog.CmbCampos->activated(1);
        EXPECT_TRUE(dialog.edtBusqueda->text().isEmpty());
        EXPECT_TRUE(dialog.edtValor->text().isEmpty());
        dialog.BitBtn2->click();
    });
}

// By keys alone: the list opens on the target's value with the focus in the search box,
// whose arrows move the list; letters typed on the list search; a text nothing begins with is
// said so, and accepting with Enter writes the row.
TEST_F(CapturaSearch, TheListIsWorkedFromTheKeyboard) {
    target.edit();
    target.fieldByName("COD_TNOM").setValue(Value(5));
    QString told;
    const bool accepted = run(
        [&] {
            EXPECT_EQ(QApplication::focusWidget(), dialog.edtBusqueda);
            EXPECT_EQ(current("COD_TNOM"), Value(5));  // 1, 5, 12: on the target's value
            EXPECT_FALSE(dialog.LblSinCoincidencia->isVisible());
            QTest::keyClick(dialog.edtBusqueda, Qt::Key_Down);
            EXPECT_EQ(current("COD_TNOM"), Value(12));
            QTest::keyClick(dialog.edtBusqueda, Qt::Key_Up);
            QTest::keyClick(dialog.edtBusqueda, Qt::Key_Up);
            EXPECT_EQ(current("COD_TNOM"), Value(1));
            EXPECT_EQ(QApplication::focusWidget(), dialog.edtBusqueda);

            choose(1);
            dialog.DBGrid1->setFocus();
            QTest::keyClicks(dialog.DBGrid1, "qz");
            EXPECT_EQ(dialog.edtBusqueda->text(), QStringLiteral("qz"));
            EXPECT_EQ(QApplication::focusWidget(), dialog.edtBusqueda);
            EXPECT_EQ(current("COD_TNOM"), Value(12));  // "q" found quincenal, "qz" nothing
            EXPECT_TRUE(dialog.LblSinCoincidencia->isVisibleTo(&dialog));
            told = dialog.LblSinCoincidencia->text();
            QTest::keyClick(dialog.edtBusqueda, Qt::Key_Backspace);
            EXPECT_FALSE(dialog.LblSinCoincidencia->isVisibleTo(&dialog));
            QTest::keyClick(dialog.edtBusqueda, Qt::Key_Return);
        },
        {"COD_TNOM"}, {"COD_TNOM"}, &target);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(told, QStringLiteral("Ningún registro empieza por «qz» en NOM_TNOM."));
    EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(12));
}

}  // namespace
}  // namespace zd::test

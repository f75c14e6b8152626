// Finding a row in the search dialog: by the beginning of a value in the chosen column, by a
// value typed apart, and what a text of the wrong type does.
#include <QLineEdit>
#include <QPushButton>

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

}  // namespace
}  // namespace zd::test

// The query-by-example button: its criteria dialog re-opens the dataset with the criteria.
#include <QPushButton>

#include <QComboBox>
#include <QTableWidget>

#include "fixture.h"
#include "platform/core/plain_text.h"
#include "platform/core/text.h"
#include "suite/services/dcom_connection.h"
#include "suite/widgets/criteria_dialog.h"
#include "suite/widgets/qbe_button.h"

namespace zd::suite::qt_testing {
namespace {

using zd::testing::whenModalShown;

// Clicks a query-by-example button over a dataset opened on the demo SQLite database, then checks
// what the criteria dialog did to that dataset. The click runs a modal dialog, so a test first
// hands whenModalShown a callback that plays the user, and only then clicks. SetUp opens the
// dataset before the button receives it, which gives the tests an unfiltered query to compare
// with. The dataset and the button hold pointers to members declared before them, so destruction
// in reverse order leaves neither dangling.
class QbeButtonTest : public QtSuiteTest {
protected:
    void SetUp() override {
        QtSuiteTest::SetUp();
        connection.connect("sqlite", demoDatabase());
        teachers.remoteServer = &connection.server();
        teachers.providerName = "DtsPBiEmple";
        teachers.setCommandText(
            "SELECT COD_EMPL, NOM_EMPL, APE_EMPL FROM BI_EMPLE WHERE COD_EMPR = 1");
        teachers.open();
        button.SetDataset(&teachers);
        button.Tag = 1;
        button.SQLUpperCase = true;
        button.Inicializar(true);
    }
    void TearDown() override {
        // Closed while its server is still attached; the connection is detached only afterwards.
        teachers.close();
        connection.attach(nullptr);
        QtSuiteTest::TearDown();
    }
    SDCOMConnection connection;
    db::ClientDataSet teachers{"QryBiEmple"};
    TZSDBQbeButton button;
};

TEST_F(QbeButtonTest, AcceptedCriteriaReopenTheDataSet) {
    // Counted before the click, because accepting the criteria re-opens the dataset with fewer
    // rows.
    const int all = teachers.recordCount();
    whenModalShown([](QWidget* w) {
        auto* dialog = qobject_cast<CriteriaDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->criterionCount(), 1);  // one empty row to start with
        // Without the empty starting row the added criterion is the only one, hence the suffix 1
        // in QBE_VALOR_1 and a single last criterion.
        dialog->removeCurrentCriterion();
        dialog->addCriterion({"APE_EMPL", "LIKE", "gó%"});
        dialog->tryAccept();
    });
    button.click();
    EXPECT_EQ(teachers.commandText(),
              "SELECT COD_EMPL, NOM_EMPL, APE_EMPL FROM BI_EMPLE WHERE COD_EMPR = 1"
              " AND UPPER(TRANSLATE(APE_EMPL, " +
                  sqlQuoted(kAccentedLetters) + ", " + sqlQuoted(kPlainLetters) +
                  ")) LIKE :QBE_VALOR_1");
    // The value is folded like the column: "gó%" loses its accent and becomes upper case, giving
    // "GO%", with the wildcard intact.
    EXPECT_EQ(teachers.params().byName("QBE_VALOR_1").value().asString(), "GO%");
    EXPECT_LT(teachers.recordCount(), all);
    ASSERT_EQ(button.lastCriteria().size(), 1u);
}

// The clerk's fields come first and the operators read as words, those of texts only for texts.
TEST_F(QbeButtonTest, TheDialogOffersLinkedAndLeadingFieldsFirstAndOperatorsInWords) {
    button.addLinkedField({"NOMBRES", "Nombres", "1=1 AND {}", {"NOM_EMPL"}});
    button.leadingFields = {"APE_EMPL"};
    button.trailingFields = {"COD_EMPL"};
    QStringList fields, textOperators, numberOperators;
    whenModalShown([&](QWidget* w) {
        auto* table = w->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        auto* field = qobject_cast<QComboBox*>(table->cellWidget(0, 0));
        auto* op = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
        for (int i = 0; i < field->count(); ++i) fields << field->itemText(i);
        for (int i = 0; i < op->count(); ++i) textOperators << op->itemText(i);
        field->setCurrentIndex(field->findText(QStringLiteral("COD_EMPL"), Qt::MatchContains) >= 0
                                   ? field->findText(QStringLiteral("COD_EMPL"))
                                   : field->count() - 1);
        // Read again from the same combo box: choosing the numeric field has refilled its
        // operators.
        for (int i = 0; i < op->count(); ++i) numberOperators << op->itemText(i);
    });
    button.click();
    // A failed ASSERT in the callback leaves only the callback, so this stops the test before
    // front() and back() touch an empty list.
    ASSERT_GE(fields.size(), 3);
    EXPECT_EQ(fields.front(), "Nombres");
    EXPECT_EQ(fields.back(),
              QString::fromStdString(teachers.fieldByName("COD_EMPL").displayLabel()));
    EXPECT_EQ(textOperators.mid(0, 4),
              (QStringList{"contiene", "empieza por", "es igual a", "es distinto de"}));
    EXPECT_FALSE(numberOperators.contains("contiene"));
    EXPECT_TRUE(numberOperators.contains("es mayor que"));
}

TEST_F(QbeButtonTest, AWrongValueKeepsTheDialogOpenAndCancelChangesNothing) {
    const std::string before = teachers.commandText();
    whenModalShown([](QWidget* w) {
        auto* dialog = qobject_cast<CriteriaDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->addCriterion({"COD_EMPL", "=", "abc"});
        // Registered before tryAccept, since "abc" is no number and the resulting message box
        // would otherwise wait for an answer.
        zd::testing::whenModalShown([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
        dialog->tryAccept();  // the message box is answered, the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        // Ends the modal dialog, which the refused value left open, so that click() can return.
        dialog->reject();
    });
    button.click();
    EXPECT_EQ(teachers.commandText(), before);
    EXPECT_TRUE(teachers.active());
}

}  // namespace
}  // namespace zd::suite::qt_testing

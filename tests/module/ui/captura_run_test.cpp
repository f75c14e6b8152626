// A run of the search dialog: the empty opening, the listing or the criteria while showing,
// the result of the ways of closing, the column titles and the version label.
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "module/ui/captura_fixture.h"
#include "platform/core/format_settings.h"
#include "suite/services/dcom_connection.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/criteria_dialog.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/zp_field.h"

namespace zd::test {
namespace {

// Opens the search dialog, acts on it from a callback while it is modal, and checks what was sent,
// shown and returned. The callback has to close the dialog, or the opening call would never
// return. Tests on CapturaTest pass a query through run, while those on CapturaButton describe the
// search in a TZPField and may meet the criteria dialog first. What was sent is read from the
// request log in sending order, limited to requests addressed to DtsPTemporal.
std::vector<std::string> texts(const RequestLogConnection& log) {
    std::vector<std::string> sent;
    for (const auto& request : log.to("DtsPTemporal")) sent.push_back(request.sql);
    return sent;
}

TEST_F(CapturaTest, OpensWithoutRowsFirstJoiningTheConditionToAWhereOfAnyCase) {
    struct Case {
        StringList query;
        int tag;
        std::string emptyCondition;
    };
    // A query that already has a WHERE gets " AND 1=0" and tag 1, one without gets " WHERE 1=0"
    // and tag 0. Without the company condition the row of company 2 is listed too, hence four rows
    // instead of three.
    const Case cases[] = {
        {kQuery, 1, " AND 1=0"},
        {{"select COD_TNOM, NOM_TNOM from NM_TNOMI", "where cod_empr = 1"}, 1, " AND 1=0"},
        {{"SELECT COD_TNOM, NOM_TNOM", "FROM NM_TNOMI"}, 0, " WHERE 1=0"},
    };
    for (const Case& c : cases) {
        log.requests.clear();
        // No record count is -1, so a callback that never ran would fail the check below.
        int rowsShown = -1;
        EXPECT_FALSE(run(
            [&] {
                rowsShown = dialog.CdsTmp.recordCount();
                dialog.BitBtn2->click();
            },
            {"COD_TNOM"}, {"COD_TNOM"}, nullptr, c.query));
        const std::string base = c.query.text();
        // Two requests per run: the first with the impossible condition brings the columns without
        // rows, the second is the query as given.
        EXPECT_EQ(texts(log), (std::vector<std::string>{base + c.emptyCondition, base})) << base;
        EXPECT_EQ(dialog.ZSDBQbe1->Tag, c.tag) << base;
        EXPECT_EQ(rowsShown, c.tag == 1 ? 3 : 4) << base;
        EXPECT_EQ(values, StringList{"sin cambio"});
        // The dialog object outlives the run and is used again by the next case, so closing must
        // leave its dataset inactive and detached from the connection.
        EXPECT_FALSE(dialog.CdsTmp.active());
        EXPECT_EQ(dialog.CdsTmp.remoteServer, nullptr);
    }
}

TEST_F(CapturaTest, ABlankShortDateFormatBecomesTheDefaultForTheProcess) {
    FormatSettings& settings = formatSettings();
    // The settings are shared by the whole process, so the old value is kept and put back at the
    // end. EXPECT checks do not leave the function, so a mismatch does not skip the restoring.
    const std::string saved = settings.shortDate;
    for (const auto& [before, after] : {std::pair{"  ", "dd/MM/yyyy"}, std::pair{"", "dd/MM/yyyy"},
                                        std::pair{"yyyy-MM-dd", "yyyy-MM-dd"}}) {
        settings.shortDate = before;
        run([&] { dialog.BitBtn2->click(); });
        EXPECT_EQ(settings.shortDate, after) << '"' << before << '"';
        EXPECT_EQ(dialog.ZSDBQbe1->dateFormat, after);
    }
    settings.shortDate = saved;
}

// Both ways of closing are tried in turn on the same dialog, and the values are checked once after
// the two runs.
TEST_F(CapturaTest, CancelOrEscapeGivesFalseAndLeavesTheValuesAlone) {
    EXPECT_FALSE(run([&] { dialog.BitBtn2->click(); }));
    EXPECT_FALSE(run([&] { QTest::keyClick(&dialog, Qt::Key_Escape); }));
    EXPECT_EQ(values, StringList{"sin cambio"});
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CapturaTest, DoubleClickOnARowAcceptsAlthoughTheDialogClosesAsCancelled) {
    EXPECT_TRUE(run([&] {
        // The codes are listed as 1, 5, 12, so one step from the first row reaches 5.
        dialog.CdsTmp.next();
        dialog.DBGrid1DblClick();
        EXPECT_FALSE(dialog.isVisible());
    }));
    // run returned true although the dialog's own result is Rejected, so acceptance cannot be read
    // from result() alone.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(values, StringList{"5"});
    // A later run starts without the flag.
    EXPECT_FALSE(run([&] { dialog.BitBtn2->click(); }));
}

// Puts the query, the names and the title into a lookup button, which also receives the returned
// values in Valores. With Tag at 1 the criteria dialog comes up before the rows are listed.
class CapturaButton : public CapturaTest {
protected:
    void SetUp() override {
        CapturaTest::SetUp();
        connection.attach(&log);
        button.setObjectName(QStringLiteral("ZPFNmTnomi"));
        button.Conexion = &connection;
        button.SQL = kQuery;
        button.Variables = {"COD_TNOM"};
        button.Destino = {"COD_TNOM"};
        button.Valores = {"sin cambio"};
        button.Titulo = "Tipos de nómina";
        button.Tag = 1;
    }
    suite::SDCOMConnection connection;
    suite::TZPField button;
};

TEST_F(CapturaButton, CancelledCriteriaLeaveNoRowsToAccept) {
    zd::testing::whenModalShown([&](QWidget* criteria) {
        ASSERT_NE(qobject_cast<suite::CriteriaDialog*>(criteria), nullptr);
        // Registered inside the first callback, before the criteria are rejected, so that it is in
        // place when the search dialog becomes the next modal window.
        zd::testing::whenModalShown([&](QWidget*) {
            EXPECT_EQ(dialog.CdsTmp.recordCount(), 0);
            EXPECT_FALSE(dialog.BitBtnAceptar->isEnabled());
            // With no current row a double click must neither accept nor close, so the dialog is
            // still visible and has to be cancelled.
            dialog.DBGrid1DblClick();
            EXPECT_TRUE(dialog.isVisible());
            dialog.BitBtn2->click();
        });
        static_cast<QDialog*>(criteria)->reject();
    });
    EXPECT_FALSE(dialog.EjecutarCaptura(button));
    EXPECT_FALSE(dialog.FBoAbrir);
    EXPECT_EQ(button.Valores, StringList{"sin cambio"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tipos de nómina"));
}

TEST_F(CapturaButton, CriteriaAreJoinedToTheQuerysWhere) {
    zd::testing::whenModalShown([&](QWidget* shown) {
        auto* criteria = qobject_cast<suite::CriteriaDialog*>(shown);
        ASSERT_NE(criteria, nullptr);
        zd::testing::whenModalShown([&](QWidget*) {
            // Of the codes 1, 5 and 12, the criterion "= 5" leaves one row.
            EXPECT_EQ(dialog.CdsTmp.recordCount(), 1);
            dialog.BitBtnAceptar->click();
        });
        criteria->addCriterion({"COD_TNOM", "=", "5"});
        criteria->tryAccept();
    });
    EXPECT_TRUE(dialog.EjecutarCaptura(button));
    EXPECT_EQ(button.Valores, StringList{"5"});
    // The last request is the filtered listing. The typed value travels as a named parameter and
    // not as SQL text, and the condition starts with AND because kQuery has a WHERE.
    EXPECT_EQ(texts(log).back(), kQuery.text() + " AND COD_TNOM = CAST(:QBE_VALOR_1 AS BIGINT)");
}

TEST_F(CapturaButton, WithoutAConnectionNothingShows) {
    button.Conexion = nullptr;
    // No callback is set up, since the call must throw before a dialog opens or a request is sent.
    EXPECT_THROW(dialog.EjecutarCaptura(button), Error);
    EXPECT_TRUE(log.requests.empty());
}

TEST_F(CapturaTest, ShowingFillsTheColumnComboWithTheTitlesAndDatesTheVersion) {
    titles = {"Código", "Nombre"};
    run([&] {
        EXPECT_EQ(dialog.CmbCampos->count(), 2);
        EXPECT_EQ(dialog.CmbCampos->itemText(0), QStringLiteral("Código"));
        EXPECT_EQ(dialog.CmbCampos->itemText(1), QStringLiteral("Nombre"));
        // The combo shows titles but keeps the column names at the same positions, so a chosen
        // title still leads to its column.
        EXPECT_EQ(dialog.CmbCampos->Codigos, (StringList{"COD_TNOM", "NOM_TNOM"}));
        EXPECT_EQ(dialog.CmbCampos->currentIndex(), 0);
        EXPECT_EQ(dialog.CdsTmp.field(1).displayLabel(), "Nombre");
        EXPECT_EQ(dialog.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("Nombre"));
        const int year = QDate::currentDate().year();
        // The first number is the year modulo 100, padded to two digits: 2026 gives "Versión 26.0
        // 2026", and 2105 would give "05.0".
        EXPECT_EQ(
            dialog.LblVersion->text(),
            QStringLiteral("Versión %1.0 %2").arg(year % 100, 2, 10, QLatin1Char('0')).arg(year));
        EXPECT_FALSE(dialog.ZSDBQbe1->autoRaise());
        EXPECT_TRUE(dialog.BitBtnAceptar->isEnabled());
        dialog.BitBtn2->click();
    });
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CapturaTest, TitlesThatDoNotMatchTheColumnsAreReportedOnEveryOpening) {
    // One title for two columns: no title is applied, not even to the first column, and the column
    // names stay in the grid and the combo.
    titles = {"Solo uno"};
    run([&] {
        EXPECT_EQ(dialog.CdsTmp.field(0).displayLabel(), "COD_TNOM");
        EXPECT_EQ(dialog.CmbCampos->itemText(1), QStringLiteral("NOM_TNOM"));
        dialog.BitBtn2->click();
    });
    const std::string message = "message: [Error en TITULOS][Falta definicion de titulos]";
    // The message comes twice because a run opens the dataset twice, first without rows and then
    // with the listing.
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{message, message}));
}

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

TEST_F(CapturaTest, EveryColumnIsAsWideAsItsLongestValueAndTheLastStretches) {
    database->execute("DtsPGeneral",
                      "INSERT INTO NM_TNOMI VALUES (3, 1, 'Docente de cátedra, nómina "
                      "quincenal de la sede norte')",
                      {});
    // Company 3 has just the row inserted above, so its long text sets the width needed.
    const StringList query{"SELECT COD_TNOM, NOM_TNOM", "FROM NM_TNOMI", "WHERE COD_EMPR = 3"};
    std::vector<std::pair<int, int>> widthsAndNeeds;
    run(
        [&] {
            // The grid's own font is used, because the pixels a text needs depend on it.
            const QFontMetrics metrics = dialog.DBGrid1->fontMetrics();
            QAbstractItemModel* model = dialog.DBGrid1->model();
            for (int column = 0; column < model->columnCount(); ++column) {
                int needed = 0;
                for (int row = 0; row < model->rowCount(); ++row)
                    needed = std::max(needed, metrics.horizontalAdvance(
                                                  model->index(row, column).data().toString()));
                widthsAndNeeds.emplace_back(dialog.DBGrid1->columnWidth(column), needed);
            }
            dialog.BitBtn2->click();
        },
        {"COD_TNOM"}, {"COD_TNOM"}, nullptr, query);
    // An empty list would pass the loop below without checking anything.
    ASSERT_EQ(widthsAndNeeds.size(), 2u);
    // The width may exceed the need, as the last column also stretches over the free space.
    for (const auto& [width, needed] : widthsAndNeeds) EXPECT_GE(width, needed);
    EXPECT_TRUE(dialog.DBGrid1->horizontalHeader()->stretchLastSection());
}

}  // namespace
}  // namespace zd::test

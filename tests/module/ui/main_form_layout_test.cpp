// The main form's record view and its reactions to the header's state and the lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <set>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/text.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/db_radio_group.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {
namespace {

// Checks the main form's geometry and how its controls follow the data sets behind it. The tests
// share one pattern: build the form, put a header current through the fixture's data module, act
// on a widget or a data set, then read the other side. The geometry tests show the form and let
// pending events run before measuring, since positions count once the layout has settled. The
// state tests open edits on the header and cancel them, so what they check is the reaction to
// Browse, Edit and Insert rather than a saved row.
class MainFormLayout : public test::UiFixture {
protected:
    // Makes the header of the teacher's contract current (its lines are reopened).
    void moveTo(double teacher, int contract) {
        // An ASSERT in a helper returns from the helper alone: if the contract is not found the
        // failure is recorded, but the calling test runs on with whatever header was current.
        ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {Value(teacher), Value(contract)}));
    }
    // Finds a column by its field, so the tests don't depend on the order of the columns. It gives
    // -1 when the grid has no such field; callers assert a result of at least 0 before they build
    // a model index from it.
    static int columnOf(const suite::TTarselDBgrid& grid, const std::string& field) {
        const auto& model = grid.tableModel();
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.columnAt(c)->fieldName == field) return c;
        return -1;
    }
};

TEST_F(MainFormLayout, CounterShowsTheLinesOfEachHeaderAndKeepsItsTextWhenClosed) {
    TFrmDiZoduv& f = form("1");
    struct Case {
        double teacher;
        int contract;
        const char* text;
    };
    // The order matters. Going from 4 lines to 0 shows that an empty contract resets the counter
    // instead of leaving the previous text, and the last case leaves "2 Registro(s)", which is the
    // text expected after both data sets close below.
    for (const Case& c : {Case{43512876, 9, "4 Registro(s)"}, Case{43512876, 10, "0 Registro(s)"},
                          Case{71234567, 10, "2 Registro(s)"}}) {
        moveTo(c.teacher, c.contract);
        EXPECT_EQ(f.lblRegistros->text().toStdString(), c.text) << c.teacher << "/" << c.contract;
    }
    dm->QryDiZoduv.close();
    dm->QryNmDdhod.close();
    EXPECT_EQ(f.lblRegistros->text().toStdString(), "2 Registro(s)");
}

TEST_F(MainFormLayout, CounterStaysVisibleBesideTheLinesNavigator) {
    TFrmDiZoduv& f = form("1");
    f.setRecordViewVisible(true);
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.lblRegistros->isVisible());
    // The three widgets may have different parents, so each rectangle is mapped to the form's
    // coordinates before they are compared.
    const QRect counter(f.lblRegistros->mapTo(&f, QPoint()), f.lblRegistros->size());
    const QRect grid(f.DBGNmDdhod->mapTo(&f, QPoint()), f.DBGNmDdhod->size());
    const QRect navigator(f.ZNNmDdhod->mapTo(&f, QPoint()), f.ZNNmDdhod->size());
    EXPECT_FALSE(counter.intersects(grid));
    EXPECT_LT(counter.right(), navigator.left());
    EXPECT_GE(counter.bottom(), navigator.top());  // same row
}

// Where a label stands against its field: over it (left edges equal, just above) or just
// left of it on the same row; the caption is never cut and never runs into the next one.
std::vector<std::string> misplacedLabels(const QWidget& window, std::set<std::string>& seen) {
    std::vector<std::string> wrong;
    const auto rectOf = [&](const QWidget* w) {
        return QRect(w->mapTo(&window, QPoint()), w->size());
    };
    // Labels without a buddy have no field to be measured against, and those on a page not showing
    // are skipped. The caller therefore has to turn to each page and call again.
    std::vector<const QLabel*> shown;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window) && label->buddy()->isVisibleTo(&window))
            shown.push_back(label);
    for (const QLabel* label : shown) {
        const QRect l = rectOf(label);
        const QRect field = rectOf(label->buddy());
        const QString shownText = QString(label->text()).remove(QLatin1Char('&'));  // mnemonics
        const int textWidth = label->fontMetrics().horizontalAdvance(shownText);
        // QRect's bottom is the last row inside it: a label at top 10 with height 15 ends at 24.
        // Over a field whose top is 25 the gap is 1, which passes; the gap may reach 11, and an
        // overlap of one pixel past the field's top is tolerated.
        const bool over = l.left() == field.left() && l.bottom() < field.top() + 2 &&
                          field.top() - l.bottom() < 12;
        // The distance runs from the end of the text, not from the label's right edge, because a
        // label's box may be wider than its caption. With the label at 10 and 50 pixels of text,
        // the field may start from 61 to 76.
        const bool beside = l.top() < field.bottom() && field.top() < l.bottom() &&
                            field.left() > l.left() + textWidth &&
                            field.left() - (l.left() + textWidth) <= 16;
        std::string name = label->objectName().toStdString();
        if (!over && !beside) wrong.push_back(name + " no está sobre su campo");
        if (textWidth > l.width()) wrong.push_back(name + " cortado");
        // Labels with exactly the same top are compared as neighbours. With a label at 10 and 50
        // pixels of text, another starting at 67 is reported and one at 68 is not, so at least 8
        // pixels stay free.
        for (const QLabel* other : shown) {
            const QRect o = rectOf(other);
            if (other != label && o.top() == l.top() && o.left() > l.left() &&
                o.left() < l.left() + textWidth + 8)
                wrong.push_back(name + " se junta con " + other->objectName().toStdString());
        }
        // Noted whether or not the label was well placed; the set gathers names over all the calls
        // that share it.
        seen.insert(name);
    }
    return wrong;
}

TEST_F(MainFormLayout, EveryLabelSitsOverItsOwnFieldAsTheWindowGrows) {
    TFrmDiZoduv& f = form("1");
    f.setRecordViewVisible(true);
    f.show();
    std::set<std::string> seen;
    for (const QSize size : {QSize(760, 640), QSize(1600, 1000)}) {
        f.resize(size);
        for (int page = 0; page < f.PageControl1->count(); ++page) {
            f.PageControl1->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(misplacedLabels(f, seen), std::vector<std::string>{})
                << size.width() << " página " << page;
        }
        // The classification levels sit in the second, nested page control, which the loop over
        // the first one does not turn. TabSheet3 is put back so that the next size starts from the
        // same page.
        f.PageControl2->setCurrentWidget(f.TbSNiveles);
        QApplication::processEvents();
        EXPECT_EQ(misplacedLabels(f, seen), std::vector<std::string>{}) << size.width();
        f.PageControl2->setCurrentWidget(f.TabSheet3);
    }
    // An empty list of faults would also come from labels that were never showing. These names
    // must have been measured at least once, so a label that loses its buddy or its place on a
    // page fails here.
    for (const char* name :
         {"LblNroCont", "LblCodEmpl", "LblNmbDocente", "LblApeDocente", "LblCodInte", "LblFecRein",
          "LblPerAcad", "LblFecVenc", "LblCodCado",    "LblHorSema",    "LblSueBasi", "LblTotHcon",
          "LblHorSald", "LblTotHpag", "LblCodCarg",    "LblCodTnom",    "LblCodCcos", "Lbl4",
          "Lbl5",       "Lbl6",       "LblArbo",       "LblRmtNive",    "LblNiv1",    "LblNiv7"})
        EXPECT_EQ(seen.count(name), 1u) << name;
}

// In the host's first window (1280 × 880, its menu and status bar taking some of the height),
// every page of the record view shows whole: nothing to scroll sideways to reach a field.
TEST_F(MainFormLayout, TheRecordViewFitsTheHostsWindow) {
    TFrmDiZoduv& f = form("1");
    f.setRecordViewVisible(true);
    f.resize(1280, 820);
    f.show();
    for (int page = 0; page < f.PageControl1->count(); ++page) {
        f.PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        // A scroll bar whose maximum is 0 has nowhere to go, so the content fits the width. On
        // failure the message gives the content's minimum width.
        EXPECT_EQ(f.ScBFrm->horizontalScrollBar()->maximum(), 0)
            << "página " << page << ": " << f.ScBFrm->widget()->minimumSizeHint().width();
    }
}

// "Refrescar" on the header navigator: another workstation's changes show, the same contract
// stays current though an earlier header has gone; the lines navigator has no refresh.
TEST_F(MainFormLayout, HeaderRefreshShowsOtherWorkstationsChangesOnTheSameContract) {
    TFrmDiZoduv& f = form("1");
    using B = widgets::Navigator::Button;
    EXPECT_TRUE(f.ZNvgdrFrm->isButtonVisible(B::Refresh));
    EXPECT_FALSE(f.ZNNmDdhod->isButtonVisible(B::Refresh));
    db::DataSet& header = dm->QryDiZoduv;
    // The first header is remembered because it is the one deleted below; its row lies before the
    // contract that must stay current.
    header.first();
    const Value firstTeacher = header.fieldValue("COD_EMPL");
    const Value firstContract = header.fieldValue("NRO_CONT");
    moveTo(71234567, 10);
    const int before = header.recNo();
    // If the chosen contract were itself the first row, the deletion would remove it and the test
    // would prove nothing.
    ASSERT_GT(before, 1);
    // Both statements go straight to the connection, past the open data set, as another
    // workstation's would.
    connection->execute("DtsPGeneral",
                        "UPDATE NM_DHODO SET COD_CENT = 'C02' WHERE COD_EMPR = 1 AND "
                        "COD_EMPL = 71234567 AND NRO_CONT = '10'",
                        {});
    connection->execute("DtsPGeneral",
                        "DELETE FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL = :E AND "
                        "NRO_CONT = :C",
                        {server::Param{"E", DataType::Float, firstTeacher},
                         server::Param{"C", DataType::String, firstContract}});

    f.ZNvgdrFrm->click(B::Refresh);
    EXPECT_EQ(header.fieldValue("COD_EMPL").asFloat(), 71234567.0);
    EXPECT_EQ(trim(header.fieldValue("NRO_CONT").asString()), "10");
    // One earlier row is gone, so a contract that was at row 5 is now at row 4. Keeping the row
    // number would have landed on the next contract; the position has to be found again by its
    // key.
    EXPECT_EQ(header.recNo(), before - 1);
    EXPECT_EQ(f.DBEdit4->text(), "C02");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});

    header.edit();
    EXPECT_FALSE(f.ZNvgdrFrm->button(B::Refresh)->isEnabled());
    header.cancel();
}

TEST_F(MainFormLayout, DateAndCategoryButtonsFollowTheHeadersEditing) {
    TFrmDiZoduv& f = form("1");
    db::DataSet& header = dm->QryDiZoduv;
    // Returns the state of one button and checks that the other two agree, so each call below
    // covers all three.
    const auto buttonsEnabled = [&] {
        const bool on = f.ZsFecRein->isEnabled();
        EXPECT_EQ(f.ZsFecVenc->isEnabled(), on);
        EXPECT_EQ(f.ZPFNmDcado->isEnabled(), on);
        return on;
    };
    EXPECT_FALSE(buttonsEnabled());
    header.edit();
    EXPECT_TRUE(buttonsEnabled());
    header.cancel();
    EXPECT_FALSE(buttonsEnabled());

    // Typing into an edit of the header starts the edit.
    QTest::keyClicks(f.DBECodCado, "7");
    EXPECT_EQ(header.state(), db::DataSetState::Edit);
    EXPECT_TRUE(buttonsEnabled());
    header.cancel();

    // A new header counts as editing too: the buttons must be enabled in Insert as well as in
    // Edit.
    header.append();
    EXPECT_TRUE(buttonsEnabled());
    header.cancel();
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_TRUE(f.ZPFBiCargo->isEnabled());  // the other lookups stay usable
}

TEST_F(MainFormLayout, InactiveChosenInTheHeaderGridShowsInTheRadioGroup) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 9);
    const int column = columnOf(*f.DBGFrm, "IND_ACTI");
    ASSERT_GE(column, 0);
    // recNo counts from 1 and the model's rows from 0, so record 1 is row 0.
    const QModelIndex at = f.DBGFrm->tableModel().index(dm->QryDiZoduv.recNo() - 1, column);
    // The delegate is driven directly, without opening the cell on screen. The editor made this
    // way is the test's to delete.
    auto* editor =
        qobject_cast<QComboBox*>(f.DBGFrm->itemDelegate()->createEditor(f.DBGFrm, {}, at));
    ASSERT_NE(editor, nullptr);
    editor->setCurrentIndex(editor->findText(QStringLiteral("I - Inactivo")));
    f.DBGFrm->itemDelegate()->setModelData(editor, &f.DBGFrm->tableModel(), at);
    delete editor;

    // The list shows "I - Inactivo" but the field receives the code alone. Nothing is posted, so
    // the cancel below must bring the radio group back to its first item.
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("IND_ACTI").asString(), "I");
    EXPECT_EQ(f.DBRGrpIndActi->itemIndex(), 1);
    dm->QryDiZoduv.cancel();
    EXPECT_EQ(f.DBRGrpIndActi->itemIndex(), 0);  // "&Activo"
}

TEST_F(MainFormLayout, GreyEditsAndReadOnlyColumnsTakeNoTyping) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 9);
    // The keys are sent to the widget itself, so they reach it even though it takes no focus; the
    // text staying the same shows that the edit refuses typing in its own right.
    for (widgets::DBEdit* grey : {f.DBEPerAcad, f.DBEHorSema, f.DBESueBasi}) {
        const QString before = grey->text();
        QTest::keyClicks(grey, "99");
        EXPECT_EQ(grey->text(), before) << grey->dataField();
        EXPECT_EQ(grey->palette().color(QPalette::Base), QColor(233, 233, 233));
        EXPECT_EQ(grey->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);

    struct Column {
        suite::TTarselDBgrid* grid;
        const char* field;
    };
    for (const Column& c :
         {Column{f.DBGFrm, "NRO_CONT"}, Column{f.DBGFrm, "PER_ACAD"}, Column{f.DBGFrm, "HOR_SEMA"},
          Column{f.DBGFrm, "SUE_BASI"}, Column{f.DBGNmDdhod, "HOR_SALD"},
          Column{f.DBGNmDdhod, "INT_DIUR"}, Column{f.DBGNmDdhod, "INT_NOCT"}}) {
        const int column = columnOf(*c.grid, c.field);
        ASSERT_GE(column, 0) << c.field;
        const QModelIndex at = c.grid->tableModel().index(0, column);
        // Both ways in are tried: the flag keeps the view from opening an editor, and setData must
        // refuse a value handed to the model directly.
        EXPECT_FALSE(c.grid->tableModel().flags(at) & Qt::ItemIsEditable) << c.field;
        EXPECT_FALSE(c.grid->tableModel().setData(at, QStringLiteral("5"), Qt::EditRole))
            << c.field;
    }
    // A refused value must not leave an edit open behind it, in the header or in the lines.
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    EXPECT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Browse);
}

TEST_F(MainFormLayout, LineButtonsAreHiddenAndBoundToTheLines) {
    TFrmDiZoduv& f = form("1");
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // because of a parent not showing.
    for (suite::TZPField* lookup : {f.ZPFNmDasig, f.ZPFCodCohe, f.ZPFCodCcos, f.ZPFCodCogn}) {
        EXPECT_TRUE(lookup->isHidden());
        EXPECT_EQ(lookup->toolTip(), QStringLiteral("Lupa"));
    }
    struct Hour {
        suite::TZsHora* button;
        const char* field;
    };
    for (const Hour& h : {Hour{f.ZsHHinDiur, "HIN_DIUR"}, Hour{f.ZsHHfiDiur, "HFI_DIUR"},
                          Hour{f.ZsHHinNoct, "HIN_NOCT"}, Hour{f.ZsHHfiNoct, "HFI_NOCT"}}) {
        EXPECT_TRUE(h.button->isHidden());
        EXPECT_EQ(h.button->LeerCampo(), h.field);
        EXPECT_EQ(h.button->GetDataSource(), &f.DtsNmDdhod);
    }
    struct Date {
        suite::TZsFecha* button;
        const char* field;
        db::DataSource* source;
        bool hidden;
    };
    // The line's three dates are hidden and bound to the lines' source; the header's two stay
    // available beside their edits and are bound to the header's source.
    for (const Date& d : {Date{f.ZsFecInic, "FEC_INIC", &f.DtsNmDdhod, true},
                          Date{f.ZsFecFina, "FEC_FINA", &f.DtsNmDdhod, true},
                          Date{f.ZsFecCarg, "FEC_CARG", &f.DtsNmDdhod, true},
                          Date{f.ZsFecRein, "FEC_REIN", &f.dtsFrm, false},
                          Date{f.ZsFecVenc, "FEC_VENC", &f.dtsFrm, false}}) {
        EXPECT_EQ(d.button->isHidden(), d.hidden) << d.field;
        EXPECT_EQ(d.button->DatField, d.field);
        EXPECT_EQ(d.button->DataSource, d.source) << d.field;
    }
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TabSheet3);
    EXPECT_EQ(f.PageControl2->tabText(1), QStringLiteral("&Clasificación"));
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Condiciones de &Reingreso"));
}

}  // namespace
}  // namespace zd::module::ui

// The main form's "&Clasificación" page: tree combo and code, node positioning, the level
// picker and the tree code's exit check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/widgets/db_edit.h"
#include "suite/services/session.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/level_dialog.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/z_nivel.h"

namespace zd::module::ui {
namespace {

// Drives the tree controls of a form and compares three things after each action: the header
// dataset `dm->QryDiZoduv`, the tree held by `VirtualStringTree1`, and the messages collected in
// `dialogs.shown`. A test usually starts with `moveTo`, because the COD_ARBO and RMT_NIVE stored
// on that contract decide what the page can show. `gnArbol` and the session globals are shared
// state, which the tests set directly before acting. Tests that leave the header in edit mode call
// `cancel()`, so the row keeps its stored values for the next case.
class MainFormLevels : public test::UiFixture {
protected:
    void moveTo(double teacher, int contract) {
        ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {Value(teacher), Value(contract)}));
    }
    db::Field& headerField(const char* name) { return dm->QryDiZoduv.fieldByName(name); }
    // Runs the level picker, answering its dialog by accepting `node` (none: cancelling).
    void runLevelPicker(TFrmDiZoduv& f, std::optional<std::int32_t> node) {
        // Queued before the click because the picker's dialog blocks inside `Click()`; the timer
        // fires in the dialog's own event loop. `node` is captured by value.
        QTimer::singleShot(0, [node] {
            auto* dialog = qobject_cast<suite::LevelDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (!node) return dialog->reject();
            // The accept button takes the focused node, so the focus must be set first.
            dialog->view()->tree()->focus(*node);
            dialog->acceptButton()->click();
        });
        f.ZNivel1->Click();
    }
};

TEST_F(MainFormLevels, ChoosingATreeInTheComboEditsTheHeaderAndLoadsTheTree) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 10);         // no tree
    f.DBCCBArbol->chooseItem(0);  // as the user's choice: "Estructura académica"
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
    EXPECT_EQ(headerField("COD_ARBO").asInteger(), 1);
    EXPECT_EQ(f.VirtualStringTree1.treeCode(), 1);
    // All six nodes of tree 1 are loaded, but only one is a root, so the view has a single
    // top-level item.
    EXPECT_EQ(f.VirtualStringTree1.nodes().size(), 6u);
    EXPECT_EQ(f.VirtualStringTree1View->topLevelItemCount(), 1);
    dm->QryDiZoduv.cancel();
}

TEST_F(MainFormLevels, NodeChangesPositionTheTreeOnlyOutsideEditingAndWithACompany) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 9);  // tree 1, node 11004
    struct Case {
        int company;
        bool editing;
        bool positioned;
    };
    for (const Case& c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
        suite::application().tag = c.company;
        // Each case starts from an empty tree and a zero code. Otherwise the node 11004 focused by
        // the first case would still be there when the second expects none.
        gnArbol.LimpiarArbol(f.VirtualStringTree1);
        dm->gIntCod_arbo = 0;
        if (c.editing) dm->QryDiZoduv.edit();
        f.dtsFrmDataChange(&headerField("RMT_NIVE"));
        // The tree code is taken from the header in all three cases; only the positioning depends
        // on company and edit state.
        EXPECT_EQ(dm->gIntCod_arbo, 1) << c.company << c.editing;
        const suite::LevelTree::Node* focused = f.VirtualStringTree1.focusedNode();
        EXPECT_EQ(focused != nullptr, c.positioned) << c.company << c.editing;
        if (focused) {
            EXPECT_EQ(focused->id, 11004);
        }
        if (c.editing) dm->QryDiZoduv.cancel();
    }
}

TEST_F(MainFormLevels, DoubleClickedNodeReachesTheHeaderOnlyAfterEdit) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 9);
    f.dtsFrmDataChange(&headerField("RMT_NIVE"));  // the tree shown, its handler wired
    QTreeWidgetItem* item = f.VirtualStringTree1View->itemOf(11002);
    ASSERT_NE(item, nullptr);
    // The rectangle is in viewport coordinates, so the clicks go to `viewport()` and not to the
    // view itself.
    const QPoint at = f.VirtualStringTree1View->visualItemRect(item).center();
    // The header is still browsing, so this click must leave the stored 11004 alone; the same
    // click after `edit()` writes 11002.
    QTest::mouseDClick(f.VirtualStringTree1View->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(headerField("RMT_NIVE").asInteger(), 11004);

    dm->QryDiZoduv.edit();
    QTest::mouseDClick(f.VirtualStringTree1View->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(headerField("RMT_NIVE").asInteger(), 11002);
    EXPECT_EQ(f.DBdtrmt_nive->text(), QStringLiteral("11002"));
    dm->QryDiZoduv.cancel();
}

TEST_F(MainFormLevels, TreeCodeExitCheck) {
    TFrmDiZoduv& f = form("1");
    struct Case {
        const char* typed;
        bool passes;
    };
    // Trees 1 and 2 are the company's trees of this module; 3 belongs to another application.
    for (const Case& c : {Case{"", true}, Case{"2", true}, Case{" 1 ", true}, Case{"3", false},
                          Case{"9", false}, Case{"x", false}}) {
        dialogs.shown.clear();
        f.DBEArbo->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(f.dblcArbolClick(), c.passes) << c.typed;
        // Lets a message queued by the check arrive before the list is read.
        QApplication::processEvents();
        EXPECT_EQ(dialogs.shown,
                  c.passes ? std::vector<std::string>{}
                           : std::vector<std::string>{"message: Código de Arbol no válido"})
            << c.typed;
    }
}

TEST_F(MainFormLevels, RefusedTreeCodeIsNotWrittenAndKeepsTheFocus) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 10);  // no tree
    f.setRecordViewVisible(true);
    f.PageControl2->setCurrentWidget(f.TbSNiveles);
    f.show();
    QApplication::setActiveWindow(&f);
    // A widget has focus only while its window is active, so the focus checks below mean nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(f.VirtualStringTree1View->hasFocus());  // entering the page

    f.DBEArbo->setFocus();
    QTest::keyClicks(f.DBEArbo, "9");
    f.DBCCBArbol->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"message: Código de Arbol no válido"});
    EXPECT_TRUE(headerField("COD_ARBO").isNull());
    EXPECT_TRUE(f.DBEArbo->hasFocus());
    EXPECT_EQ(f.DBEArbo->text(), QStringLiteral("9"));

    // Removes the refused 9, so that the field then holds "1" and not "91".
    QTest::keyClick(f.DBEArbo, Qt::Key_Backspace);
    QTest::keyClicks(f.DBEArbo, "1");
    f.DBCCBArbol->setFocus();
    QApplication::processEvents();
    // The list was not cleared: one entry is still the message for 9, so leaving with 1 raised
    // none.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(headerField("COD_ARBO").asInteger(), 1);
    EXPECT_EQ(f.VirtualStringTree1.treeCode(), 1);
    dm->QryDiZoduv.cancel();
}

TEST_F(MainFormLevels, LevelPickerWithoutATreeAsksForOne) {
    TFrmDiZoduv& f = form("1");
    moveTo(43512876, 10);
    // No answer is queued here, since the picker must stop at the message without opening its
    // dialog.
    f.ZNivel1->Click();
    EXPECT_EQ(dialogs.shown,
              std::vector<std::string>{"message: Código de Arbol no puede ser nulo!!!"});
}

TEST_F(MainFormLevels, LevelPickerCaptureLevelAndChosenNode) {
    TFrmDiZoduv& f = form("1");
    struct Case {
        double teacher;
        int contract;
        int captureLevel;  // tree 2 has CAP_FIJA "N" and CAN_NOVE 3; tree 1 "S"
        std::int32_t node;
        const char* permission;
        bool written;
    };
    for (const Case& c :
         {Case{1036789012, 1, 3, 12003, "S", true}, Case{43512876, 9, 1, 11002, "S", true},
          Case{43512876, 9, 1, 11002, "N", false}}) {
        moveTo(c.teacher, c.contract);
        const std::int64_t before = headerField("RMT_NIVE").asInteger();
        suite::gpStPerMod = c.permission;
        // The contract on tree 2 starts from the first tree and those on tree 1 from the last. A
        // picker that trusted the list's current row would read the wrong CAP_FIJA and give the
        // wrong capture level.
        gnArbol.trees().first();  // the list stands on another tree than the header's
        if (c.captureLevel == 1) gnArbol.trees().last();
        runLevelPicker(f, c.node);
        EXPECT_EQ(f.ZNivel1->NivelCaptura, c.captureLevel) << c.teacher;
        EXPECT_EQ(headerField("RMT_NIVE").asInteger(), c.written ? c.node : before) << c.teacher;
        // Nothing here calls `edit()`: with permission "S" the picker itself opens the header for
        // editing, and with "N" it leaves the header browsing on its old node.
        EXPECT_EQ(dm->QryDiZoduv.isEditing(), c.written);
        dm->QryDiZoduv.cancel();
    }
    runLevelPicker(f, std::nullopt);  // cancelled: nothing chosen
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace zd::module::ui

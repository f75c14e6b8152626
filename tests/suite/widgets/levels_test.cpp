// Levels: the tree view of a LevelTree, and the level picker on the demo trees.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "fixture.h"
#include "platform/core/error.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/level_tree.h"
#include "suite/widgets/level_dialog.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/z_nivel.h"

namespace zd::suite::qt_testing {
namespace {

using zd::testing::whenModalShown;

// Checks a LevelTree together with the widgets that show it: the focus travels both ways between
// tree and view, the dialog accepts nodes by their level, and the picker runs that dialog on a
// demo database. The view and dialog tests use this in-memory chain of three nodes, one per level.
// In the picker tests the whenModalShown callback must be registered before EjecutarFrmNiveles,
// because that call returns only once the dialog has closed.
LevelTree sampleTree() {
    LevelTree tree;
    // Each node gives its identifier, its parent's identifier (none for the root), its level, its
    // code and its text.
    tree.setNodes(1, {{11001, std::nullopt, 1, 1, "1 - Rectoría"},
                      {11002, 11001, 2, 11, "11 - Facultad de Ingeniería"},
                      {11004, 11002, 3, 111, "111 - Programa de Ingeniería de Sistemas"}});
    return tree;
}

using LevelTreeViewTest = QtSuiteTest;

TEST_F(LevelTreeViewTest, ShowsTheNodesFollowsTheFocusAndReportsDoubleClicks) {
    LevelTree tree = sampleTree();
    int doubleClicks = 0;
    tree.onDoubleClick = [&] { ++doubleClicks; };
    LevelTreeView view;
    view.setTree(&tree);
    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem* program = view.itemOf(11004);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->parent(), view.itemOf(11002));
    EXPECT_EQ(program->text(0), "111 - Programa de Ingeniería de Sistemas");

    // First from tree to view, then from view to tree; each side must follow a change made on the
    // other.
    tree.focus(11002);
    EXPECT_EQ(view.currentItem(), view.itemOf(11002));
    view.setCurrentItem(program);
    ASSERT_NE(tree.focusedNode(), nullptr);
    EXPECT_EQ(tree.focusedNode()->id, 11004);
    // Emitting the signal directly stands for the mouse, so the view need not be visible.
    emit view.itemDoubleClicked(program, 0);
    EXPECT_EQ(doubleClicks, 1);

    tree.clear();
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

TEST_F(LevelTreeViewTest, TheLevelDialogAcceptsOnlyNodesFromTheCaptureLevelOn) {
    LevelTree tree = sampleTree();
    // With capture level 3, node 11002 at level 2 is refused and 11004 at level 3 is accepted.
    LevelDialog dialog(tree, 3);
    tree.focus(11002);
    EXPECT_FALSE(dialog.acceptButton()->isEnabled());
    tree.focus(11004);
    EXPECT_TRUE(dialog.acceptButton()->isEnabled());
    EXPECT_EQ(dialog.acceptableNode(), std::optional<std::int32_t>(11004));
}

TEST_F(LevelTreeViewTest, EitherTheTreeOrItsViewsMayGoFirst) {
    // Held on the heap so that the test can destroy the tree and the dialog in either order.
    auto tree = std::make_unique<LevelTree>(sampleTree());
    auto dialog = std::make_unique<LevelDialog>(*tree, 1);
    LevelTreeView view;
    view.setTree(tree.get());
    tree->focus(11002);
    ASSERT_TRUE(dialog->acceptableNode());
    dialog.reset();
    tree->focus(11004);  // the dialog is not called any more
    EXPECT_EQ(view.currentItem(), view.itemOf(11004));

    LevelDialog orphan(*tree, 1);
    // Now the reverse order: the view and a second dialog outlive their tree and must drop their
    // pointers to it.
    tree.reset();
    EXPECT_EQ(view.tree(), nullptr);
    EXPECT_EQ(orphan.acceptableNode(), std::nullopt);
    view.setCurrentItem(view.itemOf(11002));  // would focus the destroyed tree
    emit view.itemDoubleClicked(view.itemOf(11002), 0);
    emit orphan.view()->itemDoubleClicked(orphan.view()->itemOf(11004), 0);
    // A double click on a leftover item must not accept the dialog, since there is no tree left to
    // give a node.
    EXPECT_EQ(orphan.result(), QDialog::Rejected);
}

class LevelPickerTest : public QtSuiteTest {
protected:
    void SetUp() override {
        QtSuiteTest::SetUp();
        connection.connect("sqlite", demoDatabase());
        picker.DataBaseName = &connection;
        picker.Arbol = &service;
    }
    void TearDown() override {
        connection.attach(nullptr);
        QtSuiteTest::TearDown();
    }
    SDCOMConnection connection;
    TDtmGnArbol service;
    TZNivel picker;
};

TEST_F(LevelPickerTest, AcceptingANodeReportsItsIdentifier) {
    // Capturing from level 1 on makes the level 3 node chosen below acceptable.
    picker.NivelCaptura = 1;
    whenModalShown([](QWidget* w) {
        auto* dialog = qobject_cast<LevelDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->view()->itemOf(11006), nullptr);  // company 1, tree 1, level 3
        // Selecting the item moves the tree's focus, which enables the accept button; a click on a
        // disabled button would do nothing and leave the dialog open.
        dialog->view()->setCurrentItem(dialog->view()->itemOf(11006));
        dialog->acceptButton()->click();
    });
    picker.EjecutarFrmNiveles(1, 1, "BI");
    EXPECT_TRUE(picker.nivelEscogido());
    EXPECT_EQ(picker.nodoEscogido(), 11006);
}

TEST_F(LevelPickerTest, CancellingOrAnEmptyTreeChoosesNothing) {
    whenModalShown([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    picker.EjecutarFrmNiveles(1, 1, "BI");
    EXPECT_FALSE(picker.nivelEscogido());
    picker.EjecutarFrmNiveles(1, 99, "BI");  // no such tree: a message, no dialog
    EXPECT_FALSE(picker.nivelEscogido());
    // A single box for both calls: cancelling is silent, and only the empty tree is reported.
    EXPECT_EQ(boxes.shown,
              (std::vector<std::string>{"message: El Árbol [99] ... No tiene niveles."}));
    // A picker without a connection throws instead of showing a box.
    picker.DataBaseName = nullptr;
    EXPECT_THROW(picker.EjecutarFrmNiveles(1, 1, "BI"), Error);
}

}  // namespace
}  // namespace zd::suite::qt_testing

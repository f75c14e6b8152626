/*
 * Checks TDtmGnArbol against a real database: AbrirArbol lists the trees of a company, CargarArbol
 * fills a LevelTree view with the nodes of one, UbicarNodo focuses a node and loads the tree first
 * when needed, and LimpiarArbol empties the view. TreeService stores trees and nodes for two
 * companies before each test. The tests then compare the order and the parents of the nodes in the
 * view, because the stored order differs from the one to be shown.
 */
#include "suite/services/gn_arbol.h"

#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "suite_fixture.h"

namespace zd::suite {
namespace {

// Company 1, tree 1 ("BI"), stored out of display order:
//   1 - Sede Centro (101)             2 - Sede Norte (100)
//     1 - Ciencias (111)                1 - Administración (130)
//       5 - Matemáticas (120)
//     2 - Ingeniería (110)
class TreeService : public SuiteDatabase {
protected:
    // The base class goes first because exec needs the database it prepares.
    void SetUp() override {
        SuiteDatabase::SetUp();
        // Company 1 has three trees for "BI", with codes 0, 1 and 2, and one for "NM"; tree 4
        // belongs to company 2. Each filter thus has a row to leave out.
        exec(
            "INSERT INTO GN_ARBOL (COD_EMPR, COD_ARBO, IDE_ARBO, NOM_ARBO, CAP_FIJA, CAN_NOVE) "
            "VALUES"
            " (1, 2, 'BI', 'Estructura académica', 'N', 3),"
            " (1, 0, 'BI', 'Árbol técnico', 'S', 0),"
            " (1, 1, 'BI', 'Organigrama', 'S', 7),"
            " (1, 3, 'NM', 'Nómina', 'S', 2),"
            " (2, 4, 'BI', 'Otra empresa', 'S', 1)");
        // A NULL RMT_PADR marks a root. Siblings are shown by COD_NIVE, not by id: 101 has code 1
        // and comes before 100 with code 2, just as 111 comes before 110. Company 2 also has a
        // tree 1, so the tree code alone does not identify a tree.
        exec(
            "INSERT INTO GN_NIVAR (COD_EMPR, COD_ARBO, RMT_NIVE, RMT_PADR, NUM_NIVE, COD_NIVE, "
            "NOM_NIVE)"
            " VALUES (1, 1, 120, 111, 3, 5, 'Matemáticas'),"
            " (1, 1, 110, 101, 2, 2, 'Ingeniería'),"
            " (1, 1, 100, NULL, 1, 2, 'Sede Norte'),"
            " (1, 1, 130, 100, 2, 1, 'Administración'),"
            " (1, 1, 111, 101, 2, 1, 'Ciencias'),"
            " (1, 1, 101, NULL, 1, 1, 'Sede Centro'),"
            " (2, 1, 500, NULL, 1, 1, 'Sede única')");
    }

    // Ids in the order of the view, so one comparison checks both which nodes are there and their
    // sequence.
    static std::vector<std::int32_t> ids(const LevelTree& view) {
        std::vector<std::int32_t> out;
        for (const auto& node : view.nodes()) out.push_back(node.id);
        return out;
    }

    // Parents in the same order as ids; an empty optional is a root.
    static std::vector<std::optional<std::int32_t>> parents(const LevelTree& view) {
        std::vector<std::optional<std::int32_t>> out;
        for (const auto& node : view.nodes()) out.push_back(node.parent);
        return out;
    }

    TDtmGnArbol service;
    LevelTree view;
    int clicks = 0;
    // Captures `this` to count in the fixture, which gtest builds anew for each test, so `clicks`
    // starts at 0 every time.
    std::function<void()> onDoubleClick = [this] { ++clicks; };
};

// Trees 1 and 2 come back by code although 2 was stored first. Tree 0 is left out even though its
// company and application match. The second call shows that opening again replaces the earlier
// list.
TEST_F(TreeService, AbrirArbolListsTheCompanysTreesOfTheApplicationByCode) {
    service.AbrirArbol(connection, 1, "BI");
    db::ClientDataSet& trees = service.trees();
    std::vector<std::string> rows;
    for (trees.first(); !trees.eof(); trees.next()) {
        rows.push_back(trees.fieldValue("COD_ARBO").asString() + " " +
                       trees.fieldValue("NOM_ARBO").asString() + " " +
                       trees.fieldValue("CAP_FIJA").asString() + " " +
                       trees.fieldValue("CAN_NOVE").asString());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Organigrama S 7", "2 Estructura académica N 3"}));

    service.AbrirArbol(connection, 2, "BI");
    ASSERT_EQ(service.trees().recordCount(), 1);
    EXPECT_EQ(service.trees().fieldValue("COD_ARBO").asInteger(), 4);
}

TEST_F(TreeService, CargarArbolShowsParentsBeforeChildrenDepthFirst) {
    service.CargarArbol(0, connection, view, 1, 1, onDoubleClick, "BI");

    EXPECT_EQ(view.treeCode(), 1);
    // Each branch is finished before the next: root 101, its child 111 with 120 below it, then
    // 110, and only then root 100 with 130.
    EXPECT_EQ(ids(view), (std::vector<std::int32_t>{101, 111, 120, 110, 100, 130}));
    const LevelTree::Node* math = view.find(120);
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->parent, 111);
    EXPECT_EQ(math->level, 3);
    EXPECT_EQ(math->code, 5);
    EXPECT_EQ(math->text, "5 - Matemáticas");
    ASSERT_NE(view.find(101), nullptr);
    EXPECT_FALSE(view.find(101)->parent.has_value());

    view.doubleClick();
    EXPECT_EQ(clicks, 1);
}

// Tree 1 is loaded first so that there is something to clear; tree 2 has no nodes and must not
// leave the old ones in view.
TEST_F(TreeService, ATreeWithoutNodesLeavesTheViewEmpty) {
    service.CargarArbol(0, connection, view, 1, 1, onDoubleClick, "BI");
    service.CargarArbol(0, connection, view, 1, 2, onDoubleClick, "BI");
    EXPECT_TRUE(view.empty());
}

// All five nodes must appear, each once, though none has a proper root above it. 310 names a
// parent that does not exist and 320 names itself, so both become roots. 300 and 301 name each
// other: the loop is cut at 300, which becomes a root with 301 below it and 302 below that.
// Without the cut, a walk from the roots would miss all three.
TEST_F(TreeService, NodesWithAMissingParentOrInACycleAreShownAsRoots) {
    exec(
        "INSERT INTO GN_NIVAR (COD_EMPR, COD_ARBO, RMT_NIVE, RMT_PADR, NUM_NIVE, COD_NIVE, "
        "NOM_NIVE)"
        " VALUES (1, 2, 300, 301, 2, 1, 'Ciclo A'), (1, 2, 301, 300, 2, 2, 'Ciclo B'),"
        " (1, 2, 302, 301, 3, 1, 'Hijo de B'), (1, 2, 310, 999, 2, 3, 'Sin padre'),"
        " (1, 2, 320, 320, 1, 9, 'Su propio padre')");
    service.CargarArbol(0, connection, view, 1, 2, onDoubleClick, "BI");

    EXPECT_EQ(ids(view), (std::vector<std::int32_t>{320, 310, 300, 301, 302}));
    const std::optional<std::int32_t> root;
    EXPECT_EQ(parents(view),
              (std::vector<std::optional<std::int32_t>>{root, root, root, 300, 301}));
}

TEST_F(TreeService, UbicarNodoLoadsTheTreeWhenNeededAndFocusesTheNode) {
    int changes = 0;
    // Counts the view's change notices. The count is set back to 0 after the first load, so the 1
    // expected later stands for the move from 130 to 111 alone.
    const Subscription observing = view.addObserver([&] { ++changes; });

    service.UbicarNodo(connection, view, 1, 1, onDoubleClick, 130, "BI");
    EXPECT_EQ(view.treeCode(), 1);
    ASSERT_NE(view.focusedNode(), nullptr);
    EXPECT_EQ(view.focusedNode()->id, 130);
    view.doubleClick();
    EXPECT_EQ(clicks, 1);

    // Same tree, unchanged nodes: only the focus moves.
    changes = 0;
    service.UbicarNodo(connection, view, 1, 1, onDoubleClick, 111, "");
    EXPECT_EQ(changes, 1);
    ASSERT_NE(view.focusedNode(), nullptr);
    EXPECT_EQ(view.focusedNode()->id, 111);

    // A node of another tree (or none at all) leaves no focus.
    service.UbicarNodo(connection, view, 1, 1, onDoubleClick, 500, "BI");
    // Node 500 belongs to company 2, so the search in company 1 fails and the focus must not stay
    // on 111.
    EXPECT_EQ(view.focusedNode(), nullptr);
}

TEST_F(TreeService, UbicarNodoShowsNodesAddedMeanwhileAndTheRightCompanysTree) {
    service.UbicarNodo(connection, view, 1, 1, onDoubleClick, 101, "BI");

    // The view already holds tree 1 when this node is stored, so finding 140 takes a new read of
    // the nodes and not just a look at the tree code.
    exec(
        "INSERT INTO GN_NIVAR (COD_EMPR, COD_ARBO, RMT_NIVE, RMT_PADR, NUM_NIVE, COD_NIVE, "
        "NOM_NIVE)"
        " VALUES (1, 1, 140, 100, 2, 2, 'Bienestar')");
    service.UbicarNodo(connection, view, 1, 1, onDoubleClick, 140, "BI");
    // 140 has code 2 below 100 and so follows its sibling 130, which has code 1.
    EXPECT_EQ(ids(view), (std::vector<std::int32_t>{101, 111, 120, 110, 100, 130, 140}));
    ASSERT_NE(view.focusedNode(), nullptr);
    EXPECT_EQ(view.focusedNode()->id, 140);

    // Tree 1 of company 2 has the same code but other nodes.
    service.UbicarNodo(connection, view, 2, 1, onDoubleClick, 500, "BI");
    // The tree code is 1 both times, so keeping the old nodes on that match would show the wrong
    // company's tree.
    EXPECT_EQ(ids(view), (std::vector<std::int32_t>{500}));
    ASSERT_NE(view.focusedNode(), nullptr);
    EXPECT_EQ(view.focusedNode()->id, 500);
}

// Clearing drops the nodes, the focus and the tree code together; the code goes back to 0.
TEST_F(TreeService, LimpiarArbolEmptiesTheView) {
    service.UbicarNodo(connection, view, 1, 1, onDoubleClick, 101, "BI");
    service.LimpiarArbol(view);
    EXPECT_TRUE(view.empty());
    EXPECT_EQ(view.treeCode(), 0);
    EXPECT_EQ(view.focusedNode(), nullptr);
}

}  // namespace
}  // namespace zd::suite

/*
 * Exercises the in-memory tree of levels: loading a node list under a tree code, finding and
 * focusing nodes by identifier, the double-click hook and the change observers. A load is all or
 * nothing and drops the focus. Observers stay registered for as long as their Subscription is
 * held, and may be removed even while a change is being announced.
 */
#include "suite/services/level_tree.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"

namespace zd::suite {
namespace {

using Node = LevelTree::Node;

// Node 10 has no parent, and 11 and 12 name it as theirs. It comes first because setNodes refuses
// a child listed ahead of its parent.
std::vector<Node> smallTree() {
    return {{10, std::nullopt, 1, 1, "1 - Sede"},
            {11, 10, 2, 1, "1 - Docencia"},
            {12, 10, 2, 2, "2 - Administración"}};
}

TEST(LevelTree, HoldsNodesOfOneTreeAndForgetsThemOnClear) {
    LevelTree tree;
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.treeCode(), 0);

    tree.setNodes(3, smallTree());
    EXPECT_EQ(tree.treeCode(), 3);
    ASSERT_EQ(tree.nodes().size(), 3u);
    ASSERT_NE(tree.find(12), nullptr);
    EXPECT_EQ(tree.find(12)->text, "2 - Administración");
    EXPECT_EQ(tree.find(99), nullptr);

    // Focus is set before clearing so that the null result below shows it was dropped, not that it
    // was missing all along.
    tree.focus(11);
    tree.clear();
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.treeCode(), 0);
    EXPECT_EQ(tree.focusedNode(), nullptr);
}

TEST(LevelTree, AnEmptyNodeListLeavesNoTreeCode) {
    LevelTree tree;
    // Code 3 is passed, but without nodes the tree still reports 0, the same as after clear().
    tree.setNodes(3, {});
    EXPECT_EQ(tree.treeCode(), 0);
}

TEST(LevelTree, RefusesChildrenBeforeTheirParentAndRepeatedIdentifiers) {
    LevelTree tree;
    tree.setNodes(3, smallTree());

    std::vector<Node> childFirst = {{11, 10, 2, 1, "hijo"}, {10, std::nullopt, 1, 1, "padre"}};
    EXPECT_THROW(tree.setNodes(4, childFirst), Error);
    std::vector<Node> repeated = {{10, std::nullopt, 1, 1, "a"}, {10, std::nullopt, 1, 2, "b"}};
    EXPECT_THROW(tree.setNodes(4, repeated), Error);

    // A refused list changes nothing.
    EXPECT_EQ(tree.treeCode(), 3);
    // Either refused list would have left code 4 and two nodes.
    EXPECT_EQ(tree.nodes().size(), 3u);
}

TEST(LevelTree, FocusesKnownNodesOnlyAndLosesFocusOnReload) {
    LevelTree tree;
    tree.setNodes(3, smallTree());

    tree.focus(12);
    ASSERT_NE(tree.focusedNode(), nullptr);
    EXPECT_EQ(tree.focusedNode()->id, 12);

    // An unknown identifier removes the focus; it does not leave it on node 12.
    tree.focus(77);
    EXPECT_EQ(tree.focusedNode(), nullptr);

    tree.focus(11);
    // Node 11 exists in the reloaded list too, and the focus is lost all the same.
    tree.setNodes(3, smallTree());
    EXPECT_EQ(tree.focusedNode(), nullptr);
}

TEST(LevelTree, DoubleClickRunsTheWiredHandlerIfAny) {
    LevelTree tree;
    tree.doubleClick();  // nothing wired: nothing happens
    int clicks = 0;
    tree.onDoubleClick = [&] { ++clicks; };
    tree.doubleClick();
    EXPECT_EQ(clicks, 1);
}

TEST(LevelTree, ObserversHearEveryChangeAndMayRemoveThemselves) {
    LevelTree tree;
    int first = 0, second = 0;
    // Declared before it is assigned so that the callback can capture it by reference and reset it
    // during its own first call.
    Subscription firstObserver;
    firstObserver = tree.addObserver([&] {
        ++first;
        firstObserver.reset();
    });
    Subscription secondObserver = tree.addObserver([&] { ++second; });

    // Three changes follow: load, focus and clear. The first observer hears one of them, the
    // second hears all three.
    tree.setNodes(3, smallTree());
    tree.focus(10);
    tree.clear();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);

    secondObserver.reset();
    tree.focus(std::nullopt);
    EXPECT_EQ(second, 3);
}

TEST(LevelTree, AnObserverRemovedByAnotherDuringOneChangeIsNotCalled) {
    LevelTree tree;
    int laterCalls = 0;
    Subscription later;
    // Registered ahead of the other observer, it removes that one while the same clear() is still
    // being announced.
    const Subscription remover = tree.addObserver([&] { later.reset(); });
    later = tree.addObserver([&] { ++laterCalls; });
    tree.clear();
    EXPECT_EQ(laterCalls, 0);
}

}  // namespace
}  // namespace zd::suite

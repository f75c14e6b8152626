#pragma once
// LevelTreeView: a tree widget that shows a suite::LevelTree and follows its changes.
// Selecting an item focuses its node in the tree, and the tree's focus selects the item;
// double-clicking an item focuses it and calls LevelTree::doubleClick(). The tree is not
// owned; when it goes first the view is left without a tree (its items stay until the next
// setTree).
#include <QTreeWidget>
#include <cstdint>
#include <map>

#include "platform/core/subscription.h"

namespace zd::suite {

class LevelTree;

class LevelTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit LevelTreeView(QWidget* parent = nullptr);

    void setTree(LevelTree* tree);
    LevelTree* tree() const { return observer_.active() ? tree_ : nullptr; }
    QTreeWidgetItem* itemOf(std::int32_t nodeId) const;  // null when not shown

private:
    void rebuild();
    void showFocus();

    bool syncing_ = false;
    std::map<std::int32_t, QTreeWidgetItem*> items_;
    LevelTree* tree_ = nullptr;  // reached through tree(): null once the tree is gone
    Subscription observer_;
};

}  // namespace zd::suite

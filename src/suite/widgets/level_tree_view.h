#pragma once
// LevelTreeView: a tree widget that shows a suite::LevelTree and follows its changes.
// Selecting an item focuses its node in the tree, and the tree's focus selects the item;
// double-clicking an item focuses it and calls LevelTree::doubleClick(). The tree is not
// owned and must outlive the view (or be unset first).
#include <QTreeWidget>
#include <cstdint>
#include <map>

namespace zd::suite {

class LevelTree;

class LevelTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit LevelTreeView(QWidget* parent = nullptr);
    ~LevelTreeView() override;

    void setTree(LevelTree* tree);
    LevelTree* tree() const { return tree_; }
    QTreeWidgetItem* itemOf(std::int32_t nodeId) const;  // null when not shown

private:
    void rebuild();
    void showFocus();
    void stopObserving();

    LevelTree* tree_ = nullptr;
    int observer_ = 0;
    bool syncing_ = false;
    std::map<std::int32_t, QTreeWidgetItem*> items_;
};

}  // namespace zd::suite

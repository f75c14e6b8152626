/*
 * Mirrors a LevelTree in a tree widget and keeps the focus of both in step. A user's move goes
 * from the current item to the tree; a change in the tree comes back through the observer to
 * rebuild(), which ends by showing the focus. syncing_ is set while one side updates the other, so
 * that the echo is ignored. items_ points to items the widget owns, so both are cleared together.
 */
#include "suite/widgets/level_tree_view.h"

#include <QHeaderView>

#include "suite/services/level_tree.h"

namespace zd::suite {

LevelTreeView::LevelTreeView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Niveles")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        LevelTree* shown = tree();
        if (syncing_ || !shown) return;
        syncing_ = true;
        shown->focus(item ? std::optional<std::int32_t>(item->data(0, Qt::UserRole).toInt())
                          : std::nullopt);
        syncing_ = false;
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        LevelTree* shown = tree();
        if (!shown || !item) return;
        // Making the item current first passes the focus to the tree, so doubleClick() acts on
        // this node.
        setCurrentItem(item);
        shown->doubleClick();
    });
}

void LevelTreeView::setTree(LevelTree* tree) {
    // The old subscription ends before the switch, so the previous tree can no longer trigger a
    // rebuild. A null tree empties the view.
    observer_.reset();
    tree_ = tree;
    if (tree_) observer_ = tree_->addObserver([this] { rebuild(); });
    rebuild();
}

QTreeWidgetItem* LevelTreeView::itemOf(std::int32_t nodeId) const {
    auto found = items_.find(nodeId);
    return found == items_.end() ? nullptr : found->second;
}

// Items are rebuilt only when the nodes changed; a change of focus only selects.
void LevelTreeView::rebuild() {
    if (syncing_) return;
    const LevelTree* shown = tree();
    // Items are kept when the counts match and every id has an item with the same text, which
    // preserves what the user expanded. Without a tree this is false, so the view is cleared.
    bool same = shown && items_.size() == shown->nodes().size();
    if (same) {
        for (const LevelTree::Node& node : shown->nodes()) {
            const QTreeWidgetItem* item = itemOf(node.id);
            if (!item || item->text(0) != QString::fromStdString(node.text)) {
                same = false;
                break;
            }
        }
    }
    if (!same) {
        // Clearing changes the current item, which would otherwise reach the tree as a loss of
        // focus.
        syncing_ = true;
        clear();
        items_.clear();
        if (shown) {
            for (const LevelTree::Node& node : shown->nodes()) {
                // A parent has to come before its children in nodes(); a node whose parent has no
                // item yet is placed at the top level.
                QTreeWidgetItem* parent = node.parent ? itemOf(*node.parent) : nullptr;
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
                item->setText(0, QString::fromStdString(node.text));
                item->setData(0, Qt::UserRole, node.id);
                items_[node.id] = item;
            }
        }
        syncing_ = false;
    }
    showFocus();
}

void LevelTreeView::showFocus() {
    const LevelTree* shown = tree();
    const LevelTree::Node* focused = shown ? shown->focusedNode() : nullptr;
    QTreeWidgetItem* item = focused ? itemOf(focused->id) : nullptr;
    syncing_ = true;
    // A null item clears the selection when no node has the focus.
    setCurrentItem(item);
    if (item) scrollToItem(item);
    syncing_ = false;
}

}  // namespace zd::suite

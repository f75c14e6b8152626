#include "suite/widgets/level_tree_view.h"

#include <QHeaderView>

#include "suite/services/level_tree.h"

namespace zd::suite {

LevelTreeView::LevelTreeView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Niveles")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (syncing_ || !tree_) return;
        syncing_ = true;
        tree_->focus(item ? std::optional<std::int32_t>(item->data(0, Qt::UserRole).toInt())
                          : std::nullopt);
        syncing_ = false;
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!tree_ || !item) return;
        setCurrentItem(item);
        tree_->doubleClick();
    });
}

LevelTreeView::~LevelTreeView() {
    stopObserving();
}

void LevelTreeView::setTree(LevelTree* tree) {
    stopObserving();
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
    bool same = tree_ && items_.size() == tree_->nodes().size();
    if (same) {
        for (const LevelTree::Node& node : tree_->nodes()) {
            const QTreeWidgetItem* item = itemOf(node.id);
            if (!item || item->text(0) != QString::fromStdString(node.text)) {
                same = false;
                break;
            }
        }
    }
    if (!same) {
        syncing_ = true;
        clear();
        items_.clear();
        if (tree_) {
            for (const LevelTree::Node& node : tree_->nodes()) {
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
    const LevelTree::Node* focused = tree_ ? tree_->focusedNode() : nullptr;
    QTreeWidgetItem* item = focused ? itemOf(focused->id) : nullptr;
    syncing_ = true;
    setCurrentItem(item);
    if (item) scrollToItem(item);
    syncing_ = false;
}

void LevelTreeView::stopObserving() {
    if (tree_) tree_->removeObserver(observer_);
    tree_ = nullptr;
    observer_ = 0;
}

}  // namespace zd::suite

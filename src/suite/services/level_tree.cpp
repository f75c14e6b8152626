#include "suite/services/level_tree.h"

#include <set>

#include "platform/core/error.h"

namespace zd::suite {

void LevelTree::clear() {
    treeCode_ = 0;
    nodes_.clear();
    focused_.reset();
    changed();
}

void LevelTree::setNodes(int treeCode, std::vector<Node> nodes) {
    // Views build the tree in one pass, so a node whose parent has not been seen yet (or
    // an identifier given twice) would be lost or misplaced: refuse the list instead.
    std::set<std::int32_t> seen;
    for (const Node& node : nodes) {
        if (node.parent && !seen.count(*node.parent))
            throw Error("Árbol de niveles: el nodo " + std::to_string(node.id) +
                        " está antes que su nodo padre " + std::to_string(*node.parent));
        if (!seen.insert(node.id).second)
            throw Error("Árbol de niveles: el nodo " + std::to_string(node.id) + " está repetido");
    }
    nodes_ = std::move(nodes);
    treeCode_ = nodes_.empty() ? 0 : treeCode;
    focused_.reset();
    changed();
}

const LevelTree::Node* LevelTree::find(std::int32_t id) const {
    for (const Node& node : nodes_)
        if (node.id == id) return &node;
    return nullptr;
}

void LevelTree::focus(std::optional<std::int32_t> id) {
    focused_ = (id && find(*id)) ? id : std::nullopt;
    changed();
}

const LevelTree::Node* LevelTree::focusedNode() const {
    return focused_ ? find(*focused_) : nullptr;
}

Subscription LevelTree::addObserver(std::function<void()> observer) {
    return observers_.add(std::move(observer));
}

void LevelTree::changed() const {
    observers_.notify();
}

}  // namespace zd::suite

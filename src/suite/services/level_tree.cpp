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

int LevelTree::addObserver(std::function<void()> observer) {
    const int id = nextObserver_++;
    observers_[id] = std::move(observer);
    return id;
}

void LevelTree::removeObserver(int id) {
    observers_.erase(id);
}

void LevelTree::changed() const {
    // Observers may add or remove observers while being called: walk the identifiers
    // present now and skip those removed meanwhile.
    std::vector<int> ids;
    for (const auto& entry : observers_) ids.push_back(entry.first);
    for (int id : ids) {
        const auto it = observers_.find(id);
        if (it == observers_.end() || !it->second) continue;
        const auto observer = it->second;
        observer();
    }
}

}  // namespace zd::suite

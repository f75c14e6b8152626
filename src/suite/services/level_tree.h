#pragma once
// The data behind a tree view of organisational levels: the nodes of one tree in display
// order, and the focused node. Headless: the Qt tree view shows it and follows its
// changes; rules and tests read it directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listeners.h"

namespace zd::suite {

class LevelTree {
public:
    // Every node's data record starts with its 32-bit identifier (what RMT_NIVE stores).
    struct Node {
        std::int32_t id = 0;
        std::optional<std::int32_t> parent;  // none for a root
        int level = 1;                       // 1..7
        std::int64_t code = 0;               // the level's code
        std::string text;                    // shown caption
    };

    void clear();
    void setNodes(int treeCode, std::vector<Node> nodes);  // parents before children
    const std::vector<Node>& nodes() const { return nodes_; }
    int treeCode() const { return treeCode_; }  // 0 when empty
    bool empty() const { return nodes_.empty(); }
    const Node* find(std::int32_t id) const;

    // Focus (selection). focus() of an unknown identifier clears the focus.
    void focus(std::optional<std::int32_t> id);
    const Node* focusedNode() const;

    // The double-click handler the tree service wires; the view calls doubleClick().
    std::function<void()> onDoubleClick;
    void doubleClick() const {
        if (onDoubleClick) onDoubleClick();
    }

    // Views observe every change (nodes or focus) for as long as they hold the subscription;
    // either side may go first.
    Subscription addObserver(std::function<void()> observer);

private:
    void changed() const;
    int treeCode_ = 0;
    std::vector<Node> nodes_;
    std::optional<std::int32_t> focused_;
    Listeners<> observers_;
};

}  // namespace zd::suite

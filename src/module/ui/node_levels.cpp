/*
 * Collects the codes on the path from a node up to its root, then writes all seven level fields of
 * the header in one pass.
 */
#include "module/ui/node_levels.h"

#include <array>
#include <string>

#include "platform/db/dataset.h"
#include "suite/services/level_tree.h"

namespace zd::module::ui {

namespace {
constexpr int kLevels = 7;
}  // namespace

bool writeLevelsOfNode(db::DataSet& header, const suite::LevelTree& tree, std::int32_t node) {
    const suite::LevelTree::Node* step = tree.find(node);
    if (!step) return false;
    std::array<Value, kLevels> codes{};
    // A node whose level lies outside 1 to 7 is passed over, but the climb goes on through its
    // parent.
    for (; step; step = step->parent ? tree.find(*step->parent) : nullptr)
        if (step->level >= 1 && step->level <= kLevels)
            codes[static_cast<std::size_t>(step->level - 1)] = Value(step->code);
    // Levels not met on the way up are written as empty values: a level 3 node under levels 2 and
    // 1 fills COD_NIV1 to COD_NIV3 and clears the other four.
    for (int level = 1; level <= kLevels; ++level)
        header.setFieldValue("COD_NIV" + std::to_string(level),
                             codes[static_cast<std::size_t>(level - 1)]);
    return true;
}

}  // namespace zd::module::ui

#pragma once
// The level codes of a header follow the node the clerk hangs it from: choosing a node on
// the levels page (double click, or the level picker) writes the code of the node and of
// each of its ancestors into the field of its level (COD_NIV1 … COD_NIV7) and empties the
// levels below it, so the page shows, and the save stores, the levels of the node chosen.
// Headers are otherwise shown as stored; nothing is derived when a header is read.
#include <cstdint>

namespace zd::db {
class DataSet;
}  // namespace zd::db
namespace zd::suite {
class LevelTree;
}  // namespace zd::suite

namespace zd::module::ui {

// `header` is being edited. False, and nothing written, when `tree` does not hold `node`.
bool writeLevelsOfNode(db::DataSet& header, const suite::LevelTree& tree, std::int32_t node);

}  // namespace zd::module::ui

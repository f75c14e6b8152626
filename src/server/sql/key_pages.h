#pragma once
// The texts that read a single-table SELECT a page at a time in the order of its table's key,
// each page its own short statement: from the first row, after a given key (keyset paging:
// "(k1, k2) > (v1, v2)" seeks the key's index), or backwards from the last row; and the
// count of its rows. Nothing is held between pages, so the order is the key's whatever the
// storage order, and a row edited, a refresh or a dump and restore never moves it.
//
// The parameters each text adds are named "zd_key1" … "zd_keyN" (the key values),
// "zd_limit" and "zd_offset" (rows to give and rows to step over, counted in the text's own
// direction); `marker` writes the marker of each in the backend's dialect, given its place
// among the text's added parameters (as `parameters` lists them), so that a backend that
// numbers its markers can number them after the text's own. The text's own markers are
// unchanged.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sql/update_table.h"

namespace zd::server {

struct PageText {
    std::string text;
    std::vector<std::string> parameters;  // the added markers' names, in order of appearance
};

struct KeyPageTexts {
    PageText fromStart;  // ascending from the first row
    PageText afterKey;   // ascending from the first row after the key values
    PageText fromEnd;    // descending from the last row
    PageText count;      // one row: the number of rows the text gives
    // False for a text with an ORDER BY of its own: its order is kept, the key only breaks
    // ties, and a page is reached by stepping over the rows before it (fromStart alone).
    bool seeksByKey = true;
};

using MarkerWriter = std::function<std::string(const std::string& name, std::size_t place)>;

// Nullopt when the text limits its rows (LIMIT, OFFSET, FETCH) or locks them (FOR ...): such
// a text is read whole. `keyColumns` are written as given (the
// backend quotes them); `select` is findUpdatableSelect of `text`.
std::optional<KeyPageTexts> keyPageTexts(std::string_view text, const UpdatableSelect& select,
                                         const std::vector<std::string>& keyColumns,
                                         const MarkerWriter& marker);

}  // namespace zd::server

#pragma once
// Many rows put in a dataset's order at once (DataSet::addPostedRows): a stable sort by
// RowOrder whose key values are read once for every row — a number as a double, a text as a
// view (a fixed-width one without its trailing blanks) — so that the comparisons the sort
// makes go over plain keys instead of values. The order is exactly RowOrder's: a key column
// whose values do not all read so (a boolean, an integer beyond 2^53, a NaN) leaves the
// whole sort to RowOrder itself.
#include <cstddef>
#include <vector>

#include "platform/db/dataset_impl.h"

namespace zd::db {

// Sorts rows[from, end) by `order`, stable: equal rows keep their relative order.
void stableSortRows(std::vector<StoredRow>& rows, std::size_t from, const RowOrder& order);

}  // namespace zd::db

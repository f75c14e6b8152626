#pragma once
// Column helpers of the search dialog's query (CdsTmp).
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/db/client_dataset.h"

namespace zd::module::ui {

// The column whose upper-cased, trimmed name is `upperName`; nullptr when none.
const db::Field* columnNamed(const db::DataSet& dataSet, const std::string& upperName);

// `text` as a value of the type of `column`'s value in the current row (the column's own
// type when that value is null) for a search; none when it does not convert.
std::optional<Value> searchValue(const db::Field& column, const std::string& text);

}  // namespace zd::module::ui

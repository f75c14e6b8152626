#pragma once
// Completing a result's column metadata from its values: a column of unknown type takes the
// kind of its first non-null value (integer → LargeInt, real → Float, text → String, ...)
// and stays Unknown when every value is null; a text column without a declared width is as
// wide as its longest value.
#include <vector>

#include "platform/connection/connection.h"

namespace zd::server {

void inferColumnTypes(std::vector<Column>& columns, const std::vector<std::vector<Value>>& rows);

}  // namespace zd::server

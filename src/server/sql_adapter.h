#pragma once
// The one place where the module's SQL texts are adapted to the embedded backend's dialect.
// Texts are otherwise run exactly as written; ":name" parameters are understood natively.
//
// Adaptations:
// - "DELETE <table> WHERE ..." (FROM omitted) becomes "DELETE FROM <table> WHERE ...".
#include <string>
#include <string_view>

namespace zd::server {

std::string adaptSql(std::string_view sql);

}  // namespace zd::server

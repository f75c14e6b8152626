#pragma once
// The one customer whose schedule lines are not edited in the lines grid: the company with
// the tax identifier (GN_EMPRE.NIT_EMPR) "899123456".
#include <string>

namespace zd::module {
class DataModuleCore;
}

namespace zd::module::ui {

inline constexpr const char* readOnlyLinesCustomer = "899123456";

// Re-queries QryGnEmpre (suite::DtmGnLibre->ReConsultar) for the current company and tells
// whether its NIT_EMPR, as text, is exactly that number. A company without a GN_EMPRE row
// has an empty one. Server errors are raised.
bool isReadOnlyLinesCustomer(DataModuleCore& dataModule);

}  // namespace zd::module::ui

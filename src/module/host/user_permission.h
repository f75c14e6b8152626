#pragma once
// The modify permission of the logged-in user, from the suite's users table GN_USUAR
// (COD_USUA, PER_MODI) through the provider "DtsPGnUsuar".
#include <string>

#include "suite/services/dcom_connection.h"

namespace zd::module::host {

// PER_MODI of the user's row, trimmed; "S" when the user has no row or the column is empty.
// Server errors are raised (zd::Error). `connection` must be connected.
std::string readModifyPermission(suite::SDCOMConnection& connection, const std::string& user);

}  // namespace zd::module::host

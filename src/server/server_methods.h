#pragma once
// The application server's late-bound methods.
//
// - "BuscarFechaServidor" (): the server's local date and time, as Value::DateTime.
// - "BuscarPathProgramaArreglo" (codes, credentials, user type, user code): codes is comma
//   text of program codes (e.g. "\"ZNmDcado\",\"ZNmTnomi\""); the result is comma text of
//   their paths from the program-paths table GN_PPROG, in the order of the codes, with an
//   empty item for a code that has no path. The credentials are accepted as they come and
//   never stored, logged or shown; the embedded server does not check them.
// Method names compare case-insensitively. An unknown method, or missing arguments, is a
// Spanish zd::Error.
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/core/value.h"
#include "server/statement_cache.h"

namespace zd::server {

Value callServerMethod(sqlite3* db, StatementCache& statements, const std::string& method,
                       const std::vector<Value>& args);

}  // namespace zd::server

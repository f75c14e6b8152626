#pragma once
// The application server's late-bound methods.
//
// - "BuscarFechaServidor" (): the database server's local date and time, as
//   Value::DateTime (the embedded server runs on the workstation: its clock).
// - "BuscarPathProgramaArreglo" (codes, credentials, user type, user code): codes is comma
//   text of program codes (e.g. "\"ZNmDcado\",\"ZNmTnomi\""); the result is comma text of
//   their paths from the program-paths table GN_PPROG, in the order of the codes, with an
//   empty item for a code that has no path. The credentials are accepted as they come and
//   never stored, logged or shown; the server does not check them (the database login
//   already did, on a server backend).
// Method names compare case-insensitively. An unknown method, or missing arguments, is a
// Spanish zd::Error.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace zd::server {

// What a backend supplies to the methods.
struct ServerMethodBackend {
    std::function<DateTime()> clock;
    // The path of one program code, trimmed; empty when it has none.
    std::function<std::string(const std::string& code)> programPath;
};

Value callServerMethod(const ServerMethodBackend& backend, const std::string& method,
                       const std::vector<Value>& args);

}  // namespace zd::server

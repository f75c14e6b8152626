/*
 * Dispatches a method called by name to the clock or the program path lookup supplied by the
 * backend.
 */
#include "server/sql/server_methods.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::server {

namespace {

Value programPaths(const ServerMethodBackend& backend, const std::vector<Value>& args) {
    // The size is tested first, so args[0] is read only when it exists; later arguments are not
    // read.
    if (args.empty() || args[0].isEmpty())
        throw Error("El método 'BuscarPathProgramaArreglo' necesita los códigos de los programas");
    std::vector<std::string> paths;
    // Empty paths are pushed too, since dropping one would shift the later paths against their
    // codes.
    for (const std::string& code : splitCommaText(args[0].asString()))
        paths.push_back(backend.programPath(trim(code)));
    return Value(joinCommaText(paths));
}

}  // namespace

Value callServerMethod(const ServerMethodBackend& backend, const std::string& method,
                       const std::vector<Value>& args) {
    if (sameText(method, "BuscarFechaServidor")) return Value(backend.clock());
    if (sameText(method, "BuscarPathProgramaArreglo")) return programPaths(backend, args);
    throw Error("El método '" + method + "' no existe en el servidor de aplicaciones");
}

}  // namespace zd::server

/*
 * Answers late-bound method calls by comparing the method name with the two it knows. The overload
 * that takes a SQLite handle wraps the handle and its statement cache in a ServerMethodBackend and
 * passes it to the general overload, which matches names, checks arguments and raises the errors.
 * A backend therefore supplies just a clock and a path lookup.
 */
#include "server/server_methods.h"

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/server_error.h"
#include "server/sqlite_values.h"

namespace zd::server {

namespace {

constexpr const char* kMethodProvider = "BuscarPathProgramaArreglo";

std::string sqlitePath(sqlite3* db, StatementCache& statements, const std::string& code) {
    StatementUse use(
        statements.statement("SELECT PAT_PROG FROM GN_PPROG WHERE COD_PROG = ?", kMethodProvider));
    bindValue(use.get(), 1, Value(code));
    const int rc = sqlite3_step(use.get());
    checkSqlite(rc, db, kMethodProvider);
    // Past the check, no row means the code is not in the table. That gives an empty path, as a
    // null column does below, and not an error.
    if (rc != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return text ? trim(text) : std::string();
}

Value programPaths(const ServerMethodBackend& backend, const std::vector<Value>& args) {
    if (args.empty() || args[0].isEmpty())
        throw Error("El método 'BuscarPathProgramaArreglo' necesita los códigos de los programas");
    std::vector<std::string> paths;
    // A code without a path still adds an item, so the nth path answers the nth code: two codes
    // with the second unknown give two items, the last one empty.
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

Value callServerMethod(sqlite3* db, StatementCache& statements, const std::string& method,
                       const std::vector<Value>& args) {
    // The lookup captures the handle and the cache by reference, so this backend must not outlive
    // the call.
    const ServerMethodBackend backend{
        [] { return DateTime::now(); },
        [&](const std::string& code) { return sqlitePath(db, statements, code); }};
    return callServerMethod(backend, method, args);
}

}  // namespace zd::server

#include "server/server_methods.h"

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/server_error.h"
#include "server/sqlite_values.h"

namespace zd::server {

namespace {

constexpr const char* kMethodProvider = "BuscarPathProgramaArreglo";

std::string programPath(sqlite3* db, StatementCache& statements, const std::string& code) {
    StatementUse use(
        statements.statement("SELECT PAT_PROG FROM GN_PPROG WHERE COD_PROG = ?", kMethodProvider));
    bindValue(use.get(), 1, Value(code));
    const int rc = sqlite3_step(use.get());
    checkSqlite(rc, db, kMethodProvider);
    if (rc != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    return text ? trim(text) : std::string();
}

Value programPaths(sqlite3* db, StatementCache& statements, const std::vector<Value>& args) {
    if (args.empty() || args[0].isEmpty())
        throw Error("El método 'BuscarPathProgramaArreglo' necesita los códigos de los programas");
    std::vector<std::string> paths;
    for (const std::string& code : splitCommaText(args[0].asString()))
        paths.push_back(programPath(db, statements, trim(code)));
    return Value(joinCommaText(paths));
}

}  // namespace

Value callServerMethod(sqlite3* db, StatementCache& statements, const std::string& method,
                       const std::vector<Value>& args) {
    if (sameText(method, "BuscarFechaServidor")) return Value(DateTime::now());
    if (sameText(method, "BuscarPathProgramaArreglo")) return programPaths(db, statements, args);
    throw Error("El método '" + method + "' no existe en el servidor de aplicaciones");
}

}  // namespace zd::server

// zdserver copy: moves a whole embedded database onto an empty PostgreSQL database, in one
// transaction, with a progress line per table and a count check at the end.
#include <chrono>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "platform/core/error.h"
#include "server/backends.h"
#include "server/database_tools.h"

namespace zdserver {

int runCopy(int argc, char** argv) {
    const Options options(argc, argv, {"--from", "--to"}, {});
    const std::string from = options.required("--from");
    const std::string to = options.required("--to");
    if (!zd::server::isPostgresTarget(to))
        throw zd::Error("--to debe ser un URI postgresql:// de una base de datos PostgreSQL");
    const auto started = std::chrono::steady_clock::now();
    const zd::server::CopySummary copied = zd::server::copyDatabase(from, to, std::cout);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::cout << "Copia terminada: " << copied.tables << " tablas, " << copied.rows
              << " filas, cuentas verificadas, en " << ms.count() << " ms\n";
    return 0;
}

}  // namespace zdserver

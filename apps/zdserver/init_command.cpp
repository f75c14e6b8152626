#include <chrono>
#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "server/demo/demo_data.h"

namespace zdserver {

int runInit(int argc, char** argv) {
    const Options options(argc, argv, {"--db", "--teachers"}, {"--demo"});
    const std::string path = options.required("--db");
    const int teachers = options.count("--teachers", 1000000).value_or(0);
    const bool demo = options.has("--demo") || options.value("--teachers").has_value();

    const auto started = std::chrono::steady_clock::now();
    zd::server::createSchema(path);
    const bool postgres = zd::server::isPostgresTarget(path);
    // A URI may hold a password: only its host, port and database are shown.
    std::cout << "Base de datos creada: " << zd::server::describeDatabase(path) << "\n";
    if (demo) {
        try {
            zd::server::loadDemoData(path, teachers);
        } catch (...) {
            // A half-made database file would only be in the way of the next attempt (on
            // PostgreSQL the data load is one transaction: the schema stays, empty).
            std::error_code ec;
            if (!postgres)
                for (const char* suffix : {"", "-wal", "-shm"})
                    std::filesystem::remove(path + suffix, ec);
            throw;
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        std::cout << "Datos de demostración cargados";
        if (teachers > 0) std::cout << " (" << teachers << " docentes adicionales)";
        std::cout << " en " << ms.count() << " ms\n";
    }
    return 0;
}

}  // namespace zdserver

// zdserver: the database tool of Horario de Docentes, and the demo academic system.
// Exit codes: 0 done, 1 the command failed, 2 the command line is wrong (usage on stderr).
#include <cstring>
#include <iostream>

#include "academic_server.h"
#include "command_line.h"
#include "commands.h"
#include "platform/core/error.h"
#include "zd_version.h"

namespace {

// The stream is a parameter because requested help goes to standard output with exit code 0, while
// a wrong command line gets the same text on stderr with code 2.
void printUsage(std::ostream& out) {
    out << "Uso:\n"
           "  zdserver init --db ARCHIVO|URI [--demo] [--teachers N]\n"
           "      crea la base de datos (o el esquema en la base PostgreSQL vacía del URI\n"
           "      postgresql://...); --demo carga los datos de demostración,\n"
           "      --teachers N agrega N docentes generados a la empresa 1 (implica --demo)\n"
           "  zdserver show --db ARCHIVO|URI\n"
           "      resume el contenido: filas por tabla y horarios por empresa\n"
           "  zdserver copy --from ARCHIVO --to URI\n"
           "      copia la base de datos SQLite a la base PostgreSQL vacía del URI, en una\n"
           "      transacción, y verifica las filas de cada tabla\n"
           "  zdserver academic --port N [opciones]\n"
           "      sistema académico de demostración (HTTP en 127.0.0.1)\n"
           "  zdserver --help | --version\n";
}

bool isOneOf(const char* word, const char* longName, const char* shortName) {
    return std::strcmp(word, longName) == 0 || std::strcmp(word, shortName) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    // Help and version are recognised only as the first word; "zdserver init --help" reaches the
    // Options of init, which refuses it as unknown.
    if (isOneOf(argv[1], "--help", "-h")) {
        printUsage(std::cout);
        return 0;
    }
    if (isOneOf(argv[1], "--version", "-v")) {
        std::cout << "zdserver (Horario de Docentes) " << ZD_VERSION << "\n";
        return 0;
    }
    const std::string command = argv[1];
    try {
        // Dropping the program name makes the command word argv[0], the place Options skips.
        // "zdserver show --db x" arrives as argc 3 with {show, --db, x}.
        if (command == "init") return zdserver::runInit(argc - 1, argv + 1);
        if (command == "show") return zdserver::runShow(argc - 1, argv + 1);
        if (command == "copy") return zdserver::runCopy(argc - 1, argv + 1);
        if (command == "academic") return runAcademicServer(argc - 1, argv + 1);
        // Indexing an empty command is valid and gives '\0', so an empty word is reported as
        // "orden".
        std::cerr << "zdserver: " << (command[0] == '-' ? "opción" : "orden") << " desconocida '"
                  << command << "'\n";
        printUsage(std::cerr);
        return 2;
    } catch (const zdserver::UsageError& e) {
        // UsageError derives from zd::Error, so this handler has to come first; in the other order
        // a bad command line would exit with 1 and print no usage.
        std::cerr << "zdserver " << command << ": " << e.message() << "\n";
        printUsage(std::cerr);
        return 2;
    } catch (const zd::Error& e) {
        std::cerr << "zdserver " << command << ": " << e.message() << "\n";
        return 1;
    }
}

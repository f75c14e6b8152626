// zdserver: the database tool of Horario de Docentes, and the demo academic system.
#include <cstring>
#include <iostream>

#include "academic_server.h"
#include "commands.h"
#include "platform/core/error.h"

namespace {

void printUsage(std::ostream& out) {
    out << "Uso:\n"
           "  zdserver init --db ARCHIVO [--demo] [--teachers N]\n"
           "      crea la base de datos; --demo carga los datos de demostración,\n"
           "      --teachers N agrega N docentes generados a la empresa 1 (implica --demo)\n"
           "  zdserver show --db ARCHIVO\n"
           "      resume el contenido: filas por tabla y horarios por empresa\n"
           "  zdserver academic --port N [opciones]\n"
           "      sistema académico de demostración (HTTP en 127.0.0.1)\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    try {
        if (command == "init") return zdserver::runInit(argc - 1, argv + 1);
        if (command == "show") return zdserver::runShow(argc - 1, argv + 1);
        if (command == "academic") return runAcademicServer(argc - 1, argv + 1);
        std::cerr << "zdserver: orden desconocida '" << command << "'\n";
        printUsage(std::cerr);
        return 2;
    } catch (const zd::Error& e) {
        std::cerr << "zdserver " << command << ": " << e.message() << "\n";
        return 1;
    }
}

// zdserver: the database tool of Horario de Docentes, and the demo academic system.
// Exit codes: 0 done, 1 the command failed, 2 the command line is wrong (usage on stderr).
#include <iostream>

#include "academic_server.h"
#include "command_line.h"
#include "commands.h"
#include "option_reader.h"
#include "platform/core/error.h"
#include "zd_version.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error when the
// command line is wrong, so that a command's report is not mixed with the usage text.
void printUsage(std::ostream& out) {
    out << "Uso: zdserver ORDEN [OPCIONES]\n"
           "\n"
           "Herramienta de base de datos de Horario de Docentes: crea, muestra y copia sus\n"
           "bases de datos (un archivo SQLite o una base PostgreSQL), y sistema académico de\n"
           "demostración.\n"
           "\n"
           "Órdenes:\n"
           "  init --db ARCHIVO|URI [--demo] [--teachers N]\n"
           "      crea la base de datos (o el esquema en la base PostgreSQL vacía del URI\n"
           "      postgresql://...); --demo carga los datos de demostración,\n"
           "      --teachers N agrega N docentes generados a la empresa 1 (implica --demo)\n"
           "  show --db ARCHIVO|URI\n"
           "      resume el contenido: filas por tabla y horarios por empresa\n"
           "  copy --from ARCHIVO --to URI\n"
           "      copia la base de datos SQLite a la base PostgreSQL vacía del URI, en una\n"
           "      transacción, y verifica las filas de cada tabla\n"
           "  academic --port N [OPCIONES DE academic]\n"
           "      sistema académico de demostración (HTTP en 127.0.0.1): responde a las\n"
           "      actualizaciones de contrato hasta que se lo detiene\n"
           "\n"
           "Opciones de academic:\n"
           "  --port N             puerto TCP; 0 para uno libre cualquiera (obligatoria)\n"
           "  --log ARCHIVO        agrega a ARCHIVO cada mensaje recibido, uno por línea\n"
           "  --credential X       la credencial aceptada [la de demostración]\n"
           "  --operation X        la operación aceptada [ACTUALIZA_CONTRATO]\n"
           "  --reply-code C       CODIGO de una respuesta correcta [0]\n"
           "  --reply-error T      ERROR de una respuesta correcta [vacío]\n"
           "  --reply-empty        responde a un intercambio correcto con el cuerpo vacío\n"
           "  --delay-ms N         espera N milisegundos antes de responder\n"
           "\n"
           "Opciones:\n"
           "  -h, --help           muestra esta ayuda\n"
           "  -v, --version        muestra la versión\n"
           "\n"
           "Una opción con valor se escribe --opción VALOR o --opción=VALOR.\n"
           "Códigos de salida: 0 hecho, 1 la orden falló, 2 la línea de órdenes no es válida.\n";
}

}  // namespace

// Decides by the first argument: a leading dash means one of the program's own options, anything
// else is taken as a command word. A command's return value becomes the exit code unchanged, while
// its failures arrive as exceptions and are turned into codes 1 or 2 here.
int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    // An empty first argument is not caught here: its first character is the terminator, so it
    // goes on to be reported as an unknown command.
    if (argv[1][0] == '-') {  // the program's own options, in place of a command
        try {
            // argv is passed whole, because here the program name stands in the place that the
            // command word has in the vectors given to the commands.
            const zdcli::ReadOptions read(
                zdcli::argumentList(argc, argv),
                {zdcli::flag({"help", "h"}), zdcli::flag({"version", "v"})});
            // When both options are given, help wins and the version is not printed.
            if (read.isSet("help")) {
                printUsage(std::cout);
            } else {
                std::cout << "zdserver (Horario de Docentes) " << ZD_VERSION << "\n";
            }
            return 0;
        } catch (const zdcli::UsageError& e) {
            std::cerr << "zdserver: " << e.what() << "\n";
            printUsage(std::cerr);
            return 2;
        }
    }
    const std::string command = argv[1];
    try {
        // Shifting by one makes the command word argv[0], the layout Options expects: "zdserver
        // show --db x" has argc 4 here and reaches runShow as argc 3 with argv[0] "show".
        if (command == "init") return zdserver::runInit(argc - 1, argv + 1);
        if (command == "show") return zdserver::runShow(argc - 1, argv + 1);
        if (command == "copy") return zdserver::runCopy(argc - 1, argv + 1);
        if (command == "academic") return runAcademicServer(argc - 1, argv + 1);
        std::cerr << "zdserver: Orden desconocida: " << command << "\n";
        printUsage(std::cerr);
        return 2;
    } catch (const zdserver::UsageError& e) {
        // UsageError derives from zd::Error, so its handler has to stand before the general one;
        // the other way round, a wrong option would exit with 1 and without the usage text.
        std::cerr << "zdserver " << command << ": " << e.message() << "\n";
        printUsage(std::cerr);
        return 2;
    } catch (const zd::Error& e) {
        // The command line was understood and the work itself failed, so the usage text is left
        // out.
        std::cerr << "zdserver " << command << ": " << e.message() << "\n";
        return 1;
    }
}

// The programs' own command-line answers, run as on a machine without a display: help and
// version exit 0, a wrong command line gives a Spanish message, the usage and exit code 2;
// both programs read "--option value" and "--option=value" alike.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "module/host/demo_database.h"
#include "support/program_run.h"
#include "zd_version.h"

namespace {

// Keeps standard output apart as well as merged, so a test can require that an error message left
// standard output empty.
struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string all;  // standard output then standard error
};

// Arguments are fixed words of the tests (no shell metacharacters).
ProgramRun runWithoutDisplay(const std::string& program, const std::string& arguments) {
    // Each run truncates and rewrites this file, so it has to be read before the next run starts.
    const std::string errFile = ::testing::TempDir() + "program_help_err.txt";
    // Removing the three variables keeps the program from inheriting a display or a Qt platform
    // chosen for the tests. The program path is quoted, but the arguments are not, so the shell
    // splits them into words.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(ZD_BIN_DIR) + "/" + program + "' " + arguments +
                                " 2>'" + errFile + "'";
    const zd::test::ProgramRun ran = zd::test::runCommand(command);
    // Standard error was redirected to the file, so both texts start as standard output alone and
    // only the merged one grows below.
    ProgramRun run{ran.exitCode, ran.output, ran.output};
    // fgets reads at most 511 characters at a time; a 600-character line arrives as 511 and 89,
    // and appending the pieces restores it unchanged.
    std::array<char, 512> buffer;
    if (std::FILE* err = std::fopen(errFile.c_str(), "r")) {
        while (std::fgets(buffer.data(), buffer.size(), err)) run.all += buffer.data();
        std::fclose(err);
    }
    return run;
}

struct Case {
    const char* program;
    const char* arguments;
    int exitCode;
    const char* stdoutHas;  // nullptr: standard output stays empty
    // Searched in both streams together; when stdoutHas is null, standard output must be empty, so
    // a match can only come from standard error.
    const char* outputHas;
};

TEST(ProgramHelp, AnswersWithoutADisplay) {
    // The leading space and the newline pin the version to the end of its line. The string must
    // outlive the table, which keeps only its c_str() pointer.
    const std::string version = std::string(" ") + ZD_VERSION + "\n";
    // Some rows differ by a detail: "show --db" lacks a value, while "show --db=" has an empty one
    // and counts as a missing option. "--user A --user=B" is a repetition although the spellings
    // differ, and "--bogus=1" is reported without its value. The files named, such as x.db, need
    // not exist, because the command line is refused first.
    const Case cases[] = {
        {"zdhost", "--help", 0, "Uso: zdhost [--db ARCHIVO]", "--exit-after-load"},
        {"zdhost", "-h", 0, "Opciones:", "--company CÓDIGO"},
        {"zdhost", "--version", 0, "zdhost (Horario de Docentes)", version.c_str()},
        {"zdhost", "--db x.db --bogus", 2, nullptr,
         "zdhost: Opción desconocida: --bogus\nUso: zdhost"},
        {"zdhost", "--bogus=1", 2, nullptr, "zdhost: Opción desconocida: --bogus\n"},
        {"zdhost", "--company", 2, nullptr, "Falta el valor de la opción --company\nUso:"},
        {"zdhost", "sobrante", 2, nullptr, "Argumento inesperado: sobrante"},
        {"zdhost", "--exit-after-load=si", 2, nullptr,
         "La opción --exit-after-load no lleva valor"},
        {"zdhost", "--user A --user=B", 2, nullptr, "La opción --user está repetida"},
        {"zdserver", "--help", 0, "Uso: zdserver ORDEN [OPCIONES]\n", "--reply-empty"},
        {"zdserver", "-h", 0, "  init --db ARCHIVO|URI", "zdserver ORDEN"},
        {"zdserver", "--version", 0, "zdserver (Horario de Docentes)", version.c_str()},
        {"zdserver", "", 2, nullptr, "Uso:"},
        {"zdserver", "--bogus", 2, nullptr, "zdserver: Opción desconocida: --bogus\nUso:"},
        {"zdserver", "--version=2", 2, nullptr, "La opción --version no lleva valor"},
        {"zdserver", "borra", 2, nullptr, "zdserver: Orden desconocida: borra\nUso:"},
        {"zdserver", "init --db x.db --bogus", 2, nullptr,
         "zdserver init: Opción desconocida: --bogus\nUso:"},
        {"zdserver", "init --db=x.db --teachers=muchos", 2, nullptr,
         "El valor de --teachers ('muchos') no es un número válido (0 a 1000000)"},
        {"zdserver", "init --db x.db --demo=no", 2, nullptr, "La opción --demo no lleva valor"},
        {"zdserver", "show", 2, nullptr, "zdserver show: Falta la opción --db\nUso:"},
        {"zdserver", "show --db", 2, nullptr, "Falta el valor de la opción --db\nUso:"},
        {"zdserver", "show --db=", 2, nullptr, "Falta la opción --db\nUso:"},
        {"zdserver", "show --db a.db --db=b.db", 2, nullptr, "La opción --db está repetida"},
        {"zdserver", "copy --from a.db otra", 2, nullptr, "Argumento inesperado: otra"},
        {"zdserver", "academic", 2, nullptr, "zdserver academic: Falta la opción --port\nUso:"},
        {"zdserver", "academic --port=99999", 2, nullptr,
         "El valor de --port ('99999') no es un número válido (0 a 65535)"},
        {"zdserver", "academic --port 0 --reply-empty=1", 2, nullptr,
         "La opción --reply-empty no lleva valor"},
    };
    for (const Case& c : cases) {
        // Adds the command to any failure in this iteration, since all rows share the same
        // assertions.
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        const ProgramRun run = runWithoutDisplay(c.program, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.all;
        // Null demands empty output instead of skipping the check, so an error that leaks to
        // standard output fails the row.
        if (c.stdoutHas)
            EXPECT_NE(run.out.find(c.stdoutHas), std::string::npos) << run.out;
        else
            EXPECT_EQ(run.out, "");
        EXPECT_NE(run.all.find(c.outputHas), std::string::npos) << run.all;
    }
}

}  // namespace

namespace {

// Compares the two spellings on commands that succeed, whereas the table above mostly covers
// refusals.
TEST(ProgramHelp, BothProgramsTakeAValueAfterASpaceOrAnEqualsSign) {
    zd::test::DemoDatabase db;
    const zd::test::ProgramRun spaced =
        zd::test::runProgram("zdserver", "show --db '" + db.path + "'");
    // The shell joins the quoted path to the text before it, so the program receives --db=path as
    // one argument.
    const zd::test::ProgramRun joined =
        zd::test::runProgram("zdserver", "show --db='" + db.path + "'");
    EXPECT_EQ(spaced.exitCode, 0) << spaced.output;
    EXPECT_EQ(joined.exitCode, 0) << joined.output;
    // Equal output shows that both spellings led to the same database; two zero exit codes alone
    // would not.
    EXPECT_EQ(joined.output, spaced.output);

    // Mixes both spellings in one command line. The option --exit-after-load makes the host end by
    // itself, so the test does not wait for someone to close the window.
    const zd::test::ProgramRun host = zd::test::runProgram(
        "zdhost", "--db='" + db.path + "' --company=2 --user CONSULTA --exit-after-load");
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_NE(host.output.find("módulo cargado"), std::string::npos) << host.output;
}

}  // namespace

// The programs' own command-line answers, run as on a machine without a display: help and
// version exit 0, a wrong command line gives a Spanish usage line and exit code 2.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/program_run.h"
#include "zd_version.h"

namespace {

// The two streams are joined one after the other, so the order of text in all says nothing about
// when each part was written.
struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string all;  // standard output then standard error
};

// Arguments are fixed words of the tests (no shell metacharacters).
ProgramRun runWithoutDisplay(const std::string& program, const std::string& arguments) {
    // Standard error goes to a file of its own so that the tests can tell it apart from standard
    // output.
    const std::string errFile = ::testing::TempDir() + "program_help_err.txt";
    // QT_QPA_PLATFORM is removed along with the display variables; an inherited "offscreen" would
    // let a program that needs a display pass. The single quotes keep paths with blanks in one
    // piece.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(ZD_BIN_DIR) + "/" + program + "' " + arguments +
                                " 2>'" + errFile + "'";
    const zd::test::ProgramRun ran = zd::test::runCommand(command);
    ProgramRun run{ran.exitCode, ran.output, ran.output};
    std::array<char, 512> buffer;
    // If the file cannot be opened, all simply holds standard output. A line longer than the
    // buffer arrives in several pieces, which appending joins again.
    if (std::FILE* err = std::fopen(errFile.c_str(), "r")) {
        while (std::fgets(buffer.data(), buffer.size(), err)) run.all += buffer.data();
        std::fclose(err);
    }
    return run;
}

// outputHas is looked for in both streams together, so it can name a message from either.
struct Case {
    const char* program;
    const char* arguments;
    int exitCode;
    const char* stdoutHas;  // nullptr: standard output stays empty
    const char* outputHas;
};

TEST(ProgramHelp, AnswersWithoutADisplay) {
    // The blank before and the newline after pin the whole number: " 1.2\n" is found neither in "
    // 11.2\n" nor in " 1.20\n". The string must outlive the table, which stores pointers into it.
    const std::string version = std::string(" ") + ZD_VERSION + "\n";
    const Case cases[] = {
        {"zdhost", "--help", 0, "Uso: zdhost [--db ARCHIVO]", "--exit-after-load"},
        {"zdhost", "-h", 0, "Opciones:", "--company CÓDIGO"},
        {"zdhost", "--version", 0, "zdhost (Horario de Docentes)", version.c_str()},
        {"zdhost", "--db x.db --bogus", 2, nullptr,
         "zdhost: opción desconocida: --bogus\nUso: zdhost"},
        {"zdhost", "--company", 2, nullptr, "falta el valor de la opción --company\nUso:"},
        {"zdhost", "sobrante", 2, nullptr, "argumento inesperado: sobrante"},
        {"zdserver", "--help", 0, "Uso:\n  zdserver init", "zdserver --help | --version"},
        {"zdserver", "--version", 0, "zdserver (Horario de Docentes)", version.c_str()},
        {"zdserver", "", 2, nullptr, "Uso:"},
        {"zdserver", "--bogus", 2, nullptr, "opción desconocida '--bogus'\nUso:"},
        {"zdserver", "init --db x.db --bogus", 2, nullptr, "Opción desconocida: --bogus\nUso:"},
        {"zdserver", "show", 2, nullptr, "Falta la opción --db\nUso:"},
    };
    // Texts with a line break, such as "--bogus\nUso:", also fix the order: the error message
    // first, then the usage on the next line.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        const ProgramRun run = runWithoutDisplay(c.program, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.all;
        if (c.stdoutHas)
            EXPECT_NE(run.out.find(c.stdoutHas), std::string::npos) << run.out;
        else
            EXPECT_EQ(run.out, "");
        EXPECT_NE(run.all.find(c.outputHas), std::string::npos) << run.all;
    }
}

}  // namespace

// The host program, run as a user runs it (offscreen): it loads the plug-in from its own
// folder, embeds the main form, resizes it and unloads.
#include <gtest/gtest.h>

#include <string>

#include "module/host/demo_database.h"
#include "support/program_run.h"

namespace {

using zd::test::ProgramRun;

ProgramRun runHost(const std::string& arguments) {
    return zd::test::runProgram("zdhost", arguments);
}

TEST(ZdHost, LoadsEmbedsAndUnloadsTheModule) {
    zd::test::DemoDatabase db;
    const ProgramRun run =
        runHost("--db '" + db.path + "' --company 2 --user CONSULTA --exit-after-load");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("módulo cargado"), std::string::npos) << run.output;
}

TEST(ZdHost, ReportsAModuleThatDoesNotLoad) {
    zd::test::DemoDatabase db;
    const ProgramRun unknownCompany =
        runHost("--db '" + db.path + "' --company 99 --exit-after-load");
    EXPECT_EQ(unknownCompany.exitCode, 1) << unknownCompany.output;
    EXPECT_NE(unknownCompany.output.find("La Empresa [99]"), std::string::npos)
        << unknownCompany.output;
    EXPECT_NE(unknownCompany.output.find("el módulo no se cargó"), std::string::npos);

    const ProgramRun missing = runHost("--db '" + db.path + ".falta' --exit-after-load");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("no existe la base de datos"), std::string::npos)
        << missing.output;
}

}  // namespace

// The host program, run as a user runs it (offscreen): it loads the plug-in from its own
// folder, embeds the main form, resizes it and unloads.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "module/host/demo_database.h"

namespace {

struct HostRun {
    int exitCode = -1;
    std::string output;
};

// Arguments are paths made by the tests themselves (no shell metacharacters).
HostRun runHost(const std::string& arguments) {
    const std::string command =
        "QT_QPA_PLATFORM=offscreen '" + std::string(ZD_BIN_DIR) + "/zdhost' " + arguments + " 2>&1";
    HostRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ZdHost, LoadsEmbedsAndUnloadsTheModule) {
    zd::test::DemoDatabase db;
    const HostRun run =
        runHost("--db '" + db.path + "' --company 2 --user CONSULTA --exit-after-load");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("módulo cargado"), std::string::npos) << run.output;
}

TEST(ZdHost, ReportsAModuleThatDoesNotLoad) {
    zd::test::DemoDatabase db;
    const HostRun unknownCompany = runHost("--db '" + db.path + "' --company 99 --exit-after-load");
    EXPECT_EQ(unknownCompany.exitCode, 1) << unknownCompany.output;
    EXPECT_NE(unknownCompany.output.find("La Empresa [99]"), std::string::npos)
        << unknownCompany.output;
    EXPECT_NE(unknownCompany.output.find("el módulo no se cargó"), std::string::npos);

    const HostRun missing = runHost("--db '" + db.path + ".falta' --exit-after-load");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("no existe la base de datos"), std::string::npos)
        << missing.output;
}

}  // namespace

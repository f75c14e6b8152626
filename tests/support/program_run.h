#pragma once
// Runs one of the build's programs as a test's child process and gathers what it prints.
// Command lines are made by the tests themselves (paths and fixed words, no shell
// metacharacters besides the quotes added here).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zd::test {

struct ProgramRun {
    int exitCode = -1;   // -1 when the program did not end normally (or did not start)
    std::string output;  // standard output, and whatever the command line sent there
};

// Runs `command` through the shell and reads its standard output.
inline ProgramRun runCommand(const std::string& command) {
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs `program` of the build's bin folder offscreen, its standard error merged into output.
inline ProgramRun runProgram(const std::string& program, const std::string& arguments) {
    return runCommand("QT_QPA_PLATFORM=offscreen '" + std::string(ZD_BIN_DIR) + "/" + program +
                      "' " + arguments + " 2>&1");
}

}  // namespace zd::test

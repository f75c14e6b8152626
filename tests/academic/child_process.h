#pragma once
// A program started by a test, with its standard output readable line by line. The
// destructor ends it (SIGTERM to its own pid) and reaps it.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zd::test {

class ChildProcess {
public:
    // argv[0] is the program's path. Throws std::runtime_error when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output without its line feed; nullopt at end of output or
    // when none arrived within the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string pending_;
};

}  // namespace zd::test

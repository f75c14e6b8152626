#pragma once
// The demo academic system (`zdserver academic`, built in ZD_BIN_DIR) run by a test: started
// on 127.0.0.1 with a message log of its own, ended (SIGTERM to its own pid) and reaped by
// the destructor, which also removes the log.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zd::test {

class AcademicServerProcess {
public:
    // port 0: any free port. options are passed after --port and --log. Throws
    // std::runtime_error when the program is missing or does not announce itself in time.
    explicit AcademicServerProcess(int port, const std::vector<std::string>& options = {});
    ~AcademicServerProcess();
    AcademicServerProcess(const AcademicServerProcess&) = delete;
    AcademicServerProcess& operator=(const AcademicServerProcess&) = delete;

    // "http://127.0.0.1:<port>/" as the server announced it.
    const std::string& baseUrl() const { return baseUrl_; }
    // Every message received so far, one per line (see academic_server.h for the escapes).
    std::string logText() const;
    // What the server printed after its first line (its report of each message).
    std::string output();

private:
    std::string readAvailable(int timeoutMs);

    std::filesystem::path log_;
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string pending_;
    std::string baseUrl_;
};

// True when nothing listens on 127.0.0.1:port and it can be bound.
bool loopbackPortFree(int port);

}  // namespace zd::test

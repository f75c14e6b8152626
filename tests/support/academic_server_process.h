#pragma once
// The demo academic system (`zdserver academic`, built in ZD_BIN_DIR) run by a test: started
// on 127.0.0.1 with a message log of its own, ended and reaped by the destructor, which also
// removes the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "support/child_process.h"

namespace zd::test {

class AcademicServerProcess {
public:
    // port 0: any free port. options are passed after --port and --log. Throws
    // std::runtime_error when the program is missing or does not announce itself in time.
    explicit AcademicServerProcess(int port, const std::vector<std::string>& options = {})
        : process_(arguments(port, log_.path, options)) {
        // However long a busy machine takes to start it; a server that cannot start ends at once.
        const std::optional<std::string> first = process_.readLine(std::chrono::minutes(2));
        const std::size_t at = first ? first->find("http://127.0.0.1:") : std::string::npos;
        if (at == std::string::npos)
            throw std::runtime_error("zdserver academic did not start: " + first.value_or(""));
        baseUrl_ = first->substr(at);
    }

    // "http://127.0.0.1:<port>/" as the server announced it.
    const std::string& baseUrl() const { return baseUrl_; }
    // Every message received so far, one per line (see academic_server.h for the escapes).
    std::string logText() const {
        std::ifstream in(log_.path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The next line the server printed after its announcement; nullopt when none came in time.
    std::optional<std::string> nextLine(std::chrono::milliseconds timeout) {
        return process_.readLine(timeout);
    }
    // Everything it printed after its announcement and not read yet (its report of each
    // message), waiting a moment for more.
    std::string output() { return process_.takeOutput(std::chrono::milliseconds(200)); }

private:
    // The log's name, unique per process and instance; removed when the server is gone.
    struct LogFile {
        LogFile() {
            static int made = 0;
            path = std::filesystem::temp_directory_path() /
                   ("zd_academico_" + std::to_string(::getpid()) + "_" + std::to_string(++made) +
                    ".log");
        }
        ~LogFile() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        LogFile(const LogFile&) = delete;
        LogFile& operator=(const LogFile&) = delete;
        std::filesystem::path path;
    };

    static std::vector<std::string> arguments(int port, const std::filesystem::path& log,
                                              const std::vector<std::string>& options) {
        const std::string program = ZD_BIN_DIR "/zdserver";
        if (!std::filesystem::exists(program))
            throw std::runtime_error("zdserver is not built in " ZD_BIN_DIR
                                     " (build target zdserver)");
        std::vector<std::string> argv = {program, "academic",  "--port", std::to_string(port),
                                         "--log", log.string()};
        argv.insert(argv.end(), options.begin(), options.end());
        return argv;
    }

    LogFile log_;  // declared first: outlives the process that writes it
    ChildProcess process_;
    std::string baseUrl_;
};

// True when nothing listens on 127.0.0.1:port and it can be bound.
inline bool loopbackPortFree(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const int reuse = 1;  // as a listening server would: a closed connection does not block it
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

}  // namespace zd::test

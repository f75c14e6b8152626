/*
 * Runs the server program as a child process whose standard output comes back through a pipe, and
 * tests whether a loopback port can be bound. The constructor forks, waits for the line that
 * announces the address and takes the base URL from it. Text read past that line stays in
 * pending_, to which output() adds newer text before handing it over and emptying it. Received
 * messages take another path: logText() rereads the whole log file at each call. The destructor
 * stops and reaps the child before it removes the log.
 */
#include "academic_server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace zd::test {

AcademicServerProcess::AcademicServerProcess(int port, const std::vector<std::string>& options) {
    static int started = 0;
    // The pid keeps parallel test runs apart and the counter keeps instances within one run apart,
    // so no two share a log.
    log_ = std::filesystem::temp_directory_path() /
           ("zd_save_academico_" + std::to_string(getpid()) + "_" + std::to_string(++started) + ".log");
    const std::string program = ZD_BIN_DIR "/zdserver";
    if (!std::filesystem::exists(program))
        throw std::runtime_error("zdserver is not built in " ZD_BIN_DIR " (build target zdserver)");
    std::vector<std::string> argv = {program, "academic", "--port", std::to_string(port),
                                     "--log", log_.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    // These pointers refer to the strings inside argv, so argv must not change from here until
    // execv.
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        execv(args[0], args.data());
        // _exit leaves without running the parent's exit handlers or flushing the stream buffers
        // that fork copied.
        _exit(127);
    }
    // With the parent's write end closed, read() reports end of file once the child is gone.
    close(ends[1]);
    stdout_ = ends[0];

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pending_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
        pending_ += readAvailable(100);
    const std::size_t end = pending_.find('\n');
    const std::string first = pending_.substr(0, end);
    const std::size_t at = first.find("http://127.0.0.1:");
    if (end == std::string::npos || at == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child and the pipe are
        // released here.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(stdout_);
        throw std::runtime_error("zdserver academic did not start: " + first);
    }
    baseUrl_ = first.substr(at);
    pending_.erase(0, end + 1);
}

AcademicServerProcess::~AcademicServerProcess() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    close(stdout_);
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
}

std::string AcademicServerProcess::logText() const {
    std::ifstream in(log_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string AcademicServerProcess::output() {
    pending_ += readAvailable(200);
    return std::exchange(pending_, std::string());
}

std::string AcademicServerProcess::readAvailable(int timeoutMs) {
    std::string got;
    pollfd ready{stdout_, POLLIN, 0};
    // Only the wait for the first chunk uses the timeout; afterwards a zero timeout takes what is
    // already there and returns.
    while (poll(&ready, 1, got.empty() ? timeoutMs : 0) > 0) {
        char chunk[1024];
        const ssize_t n = read(stdout_, chunk, sizeof chunk);
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

bool loopbackPortFree(int port) {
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

#pragma once
// A program started by a test, its standard output read through a pipe. The destructor ends
// it (SIGTERM to its own pid, never a group) and reaps it.
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zd::test {

class ChildProcess {
public:
    // argv[0] is the program's path (no search of PATH). Throws std::runtime_error when the
    // process cannot be made; a program that cannot be run ends at once with status 127.
    explicit ChildProcess(const std::vector<std::string>& argv) {
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) {
            close(ends[0]);
            close(ends[1]);
            throw std::runtime_error("fork failed");
        }
        if (pid_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
            execv(args[0], args.data());
            _exit(127);
        }
        close(ends[1]);
        stdout_ = ends[0];
    }
    ~ChildProcess() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(stdout_);
    }
    // Sends `signal` to the program (SIGKILL ends it at once, wherever it is).
    void signal(int signal) { ::kill(pid_, signal); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output without its line feed; nullopt at end of output or
    // when none arrived within the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readChunk(left)) return std::nullopt;
        }
    }

    // Everything printed and not yet read, after waiting up to `wait` for more to arrive.
    std::string takeOutput(std::chrono::milliseconds wait) {
        if (readChunk(wait))
            while (readChunk(std::chrono::milliseconds(0))) {}
        return std::exchange(pending_, std::string());
    }

private:
    // Appends what one read brings; false when nothing came within the timeout or at end of
    // output.
    bool readChunk(std::chrono::milliseconds timeout) {
        pollfd ready{stdout_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return false;
        char chunk[1024];
        const ssize_t got = read(stdout_, chunk, sizeof chunk);
        if (got <= 0) return false;
        pending_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string pending_;
};

}  // namespace zd::test

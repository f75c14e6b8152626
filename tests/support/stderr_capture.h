#pragma once
// What the process writes to standard error while a StderrCapture lives goes to a temporary
// file instead (the terminal and ctest's log see none of it); text() reads it so far.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zd::test {

class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        kept_ = ::dup(2);
        char name[] = "/tmp/zd_stderr_XXXXXX";
        file_ = ::mkstemp(name);
        ::unlink(name);  // gone with the descriptor
        ::dup2(file_, 2);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        ::dup2(kept_, 2);
        ::close(kept_);
        ::close(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string text() const {
        std::fflush(stderr);
        std::string all;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(file_, buffer, sizeof buffer, at);
            if (got <= 0) break;
            all.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
        return all;
    }

private:
    int kept_ = -1;
    int file_ = -1;
};

}  // namespace zd::test

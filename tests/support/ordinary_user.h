#pragma once
// Runs a check as an ordinary user: root writes any file, so a test of what happens where
// this process may not write runs its body in a child process that, when this one is root,
// takes the identity of "nobody". Only the child's exit status comes back: the body returns
// 0 when every check held, else the number of the check that failed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>

namespace zd::test {

// The child's exit status: the body's result, 100 when the identity could not be taken, 101
// when the body threw (its text on standard error), 200 when the child did not exit.
inline int asOrdinaryUser(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        int code = 101;
        try {
            code = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "inesperado: %s\n", e.what());
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

}  // namespace zd::test

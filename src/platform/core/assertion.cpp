/*
 * Reports a failed check on standard error, then ends the process without unwinding the stack or
 * running exit handlers.
 */
#include "platform/core/assertion.h"

#include <cstdio>
#include <cstdlib>

namespace zd::detail {

void assertionFailed(const char* file, int line, const char* condition, const char* why) {
    std::fprintf(stderr, "%s:%d: falla interna: no se cumple «%s»: %s\n", file, line, condition,
                 why);
    std::fflush(stderr);
    std::abort();
}

}  // namespace zd::detail

/*
 * Builds the time bounds of an exchange from their defaults and the environment; each variable is
 * judged alone, so a bad one leaves the other in force.
 */
#include "academic/transfer_limits.h"

#include <cerrno>
#include <cstdlib>

namespace zd::academic {

namespace {

constexpr long kMaximumMs = 600000;

long millisecondsFromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // strtol does not clear errno, hence the reset before it. "5000ms" stops at "m" and yields the
    // fallback.
    if (errno != 0 || *end != '\0' || value < 1 || value > kMaximumMs) return fallback;
    return value;
}

}  // namespace

TransferLimits TransferLimits::fromEnvironment() {
    TransferLimits limits;
    limits.connectTimeoutMs =
        millisecondsFromEnvironment("ZD_ACADEMICO_CONNECT_TIMEOUT_MS", limits.connectTimeoutMs);
    limits.totalTimeoutMs =
        millisecondsFromEnvironment("ZD_ACADEMICO_TIMEOUT_MS", limits.totalTimeoutMs);
    return limits;
}

}  // namespace zd::academic

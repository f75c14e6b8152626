#pragma once
// Settings every academic test runs under: loopback exchanges never go through a proxy, and
// the exchange's time bounds are ones no loopback exchange reaches however busy the machine
// (the test of the bound itself gives a short one).
#include <cstdlib>

namespace zd::test {

inline void useAcademicTestEnvironment(const char* totalTimeoutMs = "120000") {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    setenv("ZD_ACADEMICO_CONNECT_TIMEOUT_MS", "60000", 1);
    setenv("ZD_ACADEMICO_TIMEOUT_MS", totalTimeoutMs, 1);
}

}  // namespace zd::test

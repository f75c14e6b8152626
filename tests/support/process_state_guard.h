#pragma once
// Process-wide state (session globals, format settings, the installed dialogs, the suite's
// and the module's instance pointers, a load left behind) would leak from one test into the
// next: a binary then passes under ctest, one process per test, and fails run directly or
// shuffled. Every test binary restores that state around each test.
//
// Each layer's test support (core_state.cpp, suite_state.cpp, module_state.cpp, linked into
// the binaries of the layers that have that state) registers what it knows with
// keepAcrossTests. A GoogleTest listener takes a snapshot of all of it when a test starts and
// restores it when the test has ended (after its fixture is gone), whatever the test did.
#include <functional>

namespace zd::test {

// Saves one piece of state and returns the function that puts it back.
using Snapshot = std::function<std::function<void()>()>;

// Registers a piece of state (during static initialisation); returns true.
bool keepAcrossTests(Snapshot snapshot);

// Saves every registered piece now; the function returned restores them all, the last
// registered first. What the listener does around each test, for tests of the guard itself.
std::function<void()> saveProcessState();

}  // namespace zd::test

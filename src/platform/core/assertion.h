#pragma once
// The project's assertions: an invariant the code states, checked where the code relies on
// it. A check that fails is a fault of the code, never of the user or the data: it prints
// the file, the line, the condition and why it must hold to standard error and aborts the
// process, since going on could store wrong data.
//
//   ZD_CHECK(cond, "why")   always compiled in: for checks that cost a comparison or a flag.
//   ZD_ASSERT(cond, "why")  compiled in when the build defines ZD_ASSERTIONS (the CMake option
//                           ZD_ASSERTIONS: on by default in Debug builds, and in the build of
//                           scripts/build.sh that the program and the tests run); otherwise
//                           the condition is compiled but never evaluated. For checks that
//                           cost a query or a walk.
//
// `why` is a string literal, in Spanish like every text the program prints.

namespace zd::detail {

[[noreturn]] void assertionFailed(const char* file, int line, const char* condition,
                                  const char* why);

}  // namespace zd::detail

#define ZD_CHECK(cond, why) \
    ((cond) ? static_cast<void>(0) : ::zd::detail::assertionFailed(__FILE__, __LINE__, #cond, why))

#if defined(ZD_ASSERTIONS) && ZD_ASSERTIONS
#define ZD_ASSERT(cond, why) ZD_CHECK(cond, why)
#else
#define ZD_ASSERT(cond, why) static_cast<void>(sizeof(!(cond)))
#endif

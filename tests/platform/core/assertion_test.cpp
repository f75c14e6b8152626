// A failed check names where it failed, what failed and why it must hold, and stops the
// process; a check that holds costs nothing else.
#include "platform/core/assertion.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(AssertionDeathTest, AFailedCheckPrintsWhereWhatAndWhyAndAborts) {
    const int open = 1;
    EXPECT_DEATH(ZD_CHECK(open == 0, "ninguna transacción abierta"),
                 "assertion_test.cpp:[0-9]+: falla interna: no se cumple «open == 0»: ninguna "
                 "transacción abierta");
#if defined(ZD_ASSERTIONS) && ZD_ASSERTIONS
    EXPECT_DEATH(ZD_ASSERT(open == 0, "los totales siguen a las líneas"),
                 "no se cumple «open == 0»: los totales siguen a las líneas");
#endif
}

TEST(Assertion, AHoldingCheckEvaluatesItsConditionOnceAndAnAssertOnlyWhenCompiledIn) {
    int evaluated = 0;
    ZD_CHECK(++evaluated == 1, "una vez");
    EXPECT_EQ(evaluated, 1);
    ZD_ASSERT(++evaluated == 2, "una vez, si está compilada");
#if defined(ZD_ASSERTIONS) && ZD_ASSERTIONS
    EXPECT_EQ(evaluated, 2);
#else
    EXPECT_EQ(evaluated, 1);
#endif
}

}  // namespace
}  // namespace zd

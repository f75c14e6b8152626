/*
 * Checks that the header set opens empty through the harness and that COD_EMPL carries its display
 * label.
 */
#include "support/module_harness.h"

namespace zd::test {
namespace {

using HeaderHarness = ModuleHarness;

TEST_F(HeaderHarness, opensAnEmptyHeaderSet) {
    dm->QryDiZoduv.open();
    EXPECT_TRUE(dm->QryDiZoduv.isEmpty());
    EXPECT_EQ(dm->QryDiZoduv.fieldByName("COD_EMPL").displayLabel(), "Identificación");
}

}  // namespace
}  // namespace zd::test

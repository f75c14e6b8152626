// The header set on a company with many headers: the first open fetches one packet, and the
// rules that walk or search the headers still reach every one.
#include "header_fixture.h"
#include "module/data/data_module_queries.h"

namespace zd::test {
namespace {

constexpr int kHeaders = 1000;

class HeaderPackets : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        if (IsSkipped()) return;
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(kHeaders) +
             ") INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT) SELECT 1, 5000000 + i, '1'"
             " FROM n");
    }
};

TEST_F(HeaderPackets, TheFirstOpenFetchesABoundedNumberOfRowsAndCountsThemAll) {
    header().open();
    EXPECT_LE(recording.rowsFetched, module::kHeaderPacketRecords);
    EXPECT_EQ(header().recordCount(), kHeaders);
    EXPECT_LE(recording.rowsFetched, module::kHeaderPacketRecords);
}

TEST_F(HeaderPackets, LocatingTheLastHeaderByKeyFindsItAndShowsItsLines) {
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG) VALUES (1, 5001000, '1',"
        " 'M1')");
    header().open();
    ASSERT_TRUE(header().locate("COD_EMPR;COD_EMPL;NRO_CONT", {1, 5001000.0, "1"}));
    EXPECT_EQ(header().recNo(), kHeaders);
    EXPECT_EQ(dm->QryNmDdhod.recordCount(), 1);
}

}  // namespace
}  // namespace zd::test

// The schedule report walks copies of the header and line sets: every header in the set's
// order with its own lines, holding about one packet of headers, and the sets the user sees
// stay as they were.
#include <gtest/gtest.h>

#include <algorithm>

#include "module/report/report_data_sets.h"
#include "module/report/schedule_report.h"
#include "report_fixture.h"
#include "support/request_log_connection.h"

namespace zd::test {
namespace {

constexpr int kGenerated = 248;  // beside the fixture's two: 250 headers, three packets

class ReportDataSetsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped()) return;
        recording.target = connection.get();
        DCOMCnction.attach(&recording);
        generalQuery.remoteServer = &recording;
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(kGenerated) +
             ") INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM,"
             " FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, IND_ACTI, LIQ_NOVE)"
             " SELECT COD_EMPR, 90000000 + i, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM, FEC_REIN,"
             " PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, IND_ACTI, LIQ_NOVE"
             " FROM NM_DHODO, n WHERE COD_EMPL = " +
             sqlNumber(kNoLines));
    }
    // Every request of the module and the general query passes here.
    RequestLogConnection recording;
};

TEST_F(ReportDataSetsTest, EveryHeaderWithItsLinesHoldingAboutOnePacket) {
    openHeader(kAcademic);
    const int userRow = dm->QryDiZoduv.recNo();
    const int userLines = dm->QryNmDdhod.recordCount();

    module::ReportDataSets sets(*dm);
    sets.open();
    std::vector<double> walked;
    int mostHeld = 0, linesSeen = 0;
    for (sets.headers.first(); !sets.headers.eof(); sets.headers.next()) {
        walked.push_back(sets.headers.fieldValue("COD_EMPL").asFloat());
        mostHeld = std::max(mostHeld, sets.headers.recNo());  // counted from the first held
        for (sets.lines.first(); !sets.lines.eof(); sets.lines.next()) {
            ++linesSeen;
            EXPECT_EQ(sets.lines.fieldValue("COD_EMPL"), sets.headers.fieldValue("COD_EMPL"));
        }
        if (walked.back() == kAcademic) {  // the user's header: its names computed alike
            EXPECT_EQ(sets.headers.fieldValue("DtfNmbDocente"),
                      dm->QryDiZoduv.fieldValue("DtfNmbDocente"));
        }
    }
    EXPECT_TRUE(dm->QryDiZoduv.fieldValue("DtfNmbDocente").asString().starts_with("JORGE"));
    EXPECT_LE(mostHeld, 101) << "a packet of headers and the one it was fetched from";
    EXPECT_EQ(linesSeen, 2);

    EXPECT_EQ(dm->QryDiZoduv.recNo(), userRow) << "the user's header set did not move";
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("COD_EMPL"), Value(kAcademic));
    EXPECT_EQ(dm->QryNmDdhod.recordCount(), userLines);
    std::vector<double> shown;
    for (int i = 0; i < dm->QryDiZoduv.recordCount(); ++i)
        shown.push_back(dm->QryDiZoduv.storedValue(i, "COD_EMPL").asFloat());
    EXPECT_EQ(walked, shown) << "the same headers in the same order";
}

TEST_F(ReportDataSetsTest, TheReportPrintsEveryHeaderAndLeavesTheUserWhereHeWas) {
    openHeader(kNoLines);
    int blocks = 0, reached = 0, reachedBefore = 0;
    std::string counted, previous;
    module::prepareScheduleReport(*dm, [&](report::PreparedPage&& page, int, int headers) {
        for (const report::PreparedItem& item : page.items) {
            if (item.text == "Identificación") ++blocks;
            if (previous == "Número de Registros de Detalle:") counted = item.text;
            previous = item.text;
        }
        EXPECT_GE(headers, reachedBefore) << "a progress only goes forward";
        EXPECT_GE(headers, blocks) << "every header printed has been reached";
        reachedBefore = reached = headers;
    });
    EXPECT_EQ(blocks, kGenerated + 2);
    EXPECT_EQ(counted, std::to_string(kGenerated + 2));
    EXPECT_EQ(reached, kGenerated + 2) << "what the progress shows, at the end";
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("COD_EMPL"), Value(kNoLines));
    EXPECT_TRUE(dm->QryNmDdhod.isEmpty()) << "the lines are still the user's header's";
}

// Per header: its teacher's names, its contracted hours and its lines; the headers come
// through one cursor, and each reference name is read once per report.
TEST_F(ReportDataSetsTest, ThreeRequestsPerHeaderAndTheNamesOnce) {
    openHeader(kNoLines);
    recording.requests.clear();
    module::prepareScheduleReport(*dm, [](report::PreparedPage&&, int) {});
    constexpr int kHeaders = kGenerated + 2;
    EXPECT_EQ(recording.countOf("DtsPDiZoduv"), 1);
    EXPECT_EQ(recording.countOf("DtsPBiEmple"), kHeaders);
    EXPECT_EQ(recording.countOf("DtsPNmDdhod"), kHeaders);
    EXPECT_EQ(recording.countOf("DtsPBiCargo"), 1);
    EXPECT_LE(recording.requests.size(), static_cast<std::size_t>(3 * kHeaders + 8));
}

}  // namespace
}  // namespace zd::test

// A new header's defaults, the category-0 count and the empty lines and tree it starts with.
#include "header_fixture.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

using HeaderNewRecord = HeaderTest;

TEST_F(HeaderNewRecord, startsWithTheCompanyUserTodayAndTheActiveDefaults) {
    // Times taken on both sides of the append bracket ACT_HORA, whose exact value cannot be known
    // in advance.
    const DateTime before = DateTime::now();
    startNewHeader();
    const DateTime after = DateTime::now();

    EXPECT_EQ(header().state(), db::DataSetState::Insert);
    EXPECT_EQ(value("COD_EMPR"), Value(1));
    // ACT_USUA is a fixed field of 8 characters and the user has 6, so padding is removed before
    // comparing.
    EXPECT_EQ(trim(text("ACT_USUA")), "PRUEBA");
    EXPECT_GE(value("ACT_HORA").asDateTime(), before);
    EXPECT_LE(value("ACT_HORA").asDateTime(), after);
    EXPECT_EQ(value("FEC_REIN").asDateTime(), DateTime::today());
    // The period follows the month: June (6) gives "1" and July (7) gives "2".
    EXPECT_EQ(text("PER_ACAD"), DateTime::today().parts().month > 6 ? "2" : "1");
    EXPECT_EQ(text("IND_ACTI"), "A");
    EXPECT_EQ(text("ACT_ESTA"), "A");
    EXPECT_EQ(text("LIQ_NOVE"), "S");
    // These fields must be null, not zero or empty text. The name is printed on failure because
    // one line checks them all.
    for (const char* name : {"COD_EMPL", "NRO_CONT", "COD_CARG", "COD_CCOS", "COD_TNOM", "FEC_VENC",
                             "HOR_SEMA", "SUE_BASI", "COD_ARBO", "IDE_ARBO", "COD_NIV1", "COD_NIV7",
                             "RMT_NIVE", "HOR_SALD", "COD_CENT", "COD_AREA", "COD_DPTO"})
        EXPECT_TRUE(value(name).isNull()) << name;
}

// An empty Value as the category means the field must stay null.
struct CategoryCase {
    int company;
    Value category;  // COD_CADO of the new header
};

class HeaderNewRecordCategory : public HeaderTest,
                                public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(HeaderNewRecordCategory, takesCategoryZeroExactlyWhenTheCompanyHasIt) {
    // The application tag carries the current company, so it is set before the append that reads
    // it for the defaults.
    suite::application().tag = GetParam().company;
    startNewHeader();
    EXPECT_EQ(value("COD_CADO"), GetParam().category);

    const std::string count =
        "SELECT COUNT(*) FROM NM_DCADO\r\nWHERE COD_EMPR = " + std::to_string(GetParam().company) +
        "\r\n  AND COD_CADO = 0\r\n";
    // Exactly one count request is expected. Asserting this first also guarantees that the loop
    // below compares at least one request.
    ASSERT_EQ(recording.countOf("DtsPTemporal"), 1);
    for (const auto& request : recording.requests) {
        if (request.provider == "DtsPTemporal") {
            EXPECT_EQ(request.sql, count);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Companies, HeaderNewRecordCategory,
                         ::testing::Values(CategoryCase{1, Value(0)}, CategoryCase{2, Value()}));

TEST_F(HeaderNewRecord, startsWithNoLinesAndAnEmptyLevelTree) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_ARBO, IDE_ARBO, RMT_NIVE)"
        " VALUES (1, 79123456, '9', 1, 'BI', 102)");
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG) VALUES (1, 79123456, '9', "
        "'M1')");
    header().open();
    // Both asserts establish that there is a line and a filled tree beforehand, so the empty state
    // checked later is the effect of the append.
    ASSERT_EQ(dm->QryNmDdhod.recordCount(), 1);
    ASSERT_FALSE(tree.empty());

    header().append();
    EXPECT_TRUE(dm->QryNmDdhod.active());
    EXPECT_EQ(dm->QryNmDdhod.recordCount(), 0);
    // The new header has no teacher yet, and its null COD_EMPL reaches the line query as 0. The
    // query stays open and simply finds no rows.
    EXPECT_EQ(dm->QryNmDdhod.params().byName("COD_EMPL").value(), Value(0.0));
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.focusedNode(), nullptr);
}

}  // namespace
}  // namespace zd::test

// Fixed-width text, dates and the metadata of result columns.
#include "platform/core/text.h"
#include "server_fixture.h"

namespace zd::server::testing {
namespace {

// Checks how fixed-width text, dates and column metadata come out of queries. The tests run SQL
// through the helpers of the server fixture and compare values, types and widths with its known
// rows. Where the stored form matters, rows are first added with raw SQL, so that blanks and
// fractions of a day reach the table as written.
class FixedWidth : public ServerTest {};

TEST_F(FixedWidth, ComparisonsIgnoreTrailingBlanksAndResultsArePadded) {
    // One key in three spellings: bare, padded to the full 12 characters, and padded partly. They
    // must find the same single row.
    for (const char* contract : {"9", "9           ", "9  "}) {
        SCOPED_TRACE(contract);
        const ResultSet rs =
            query("SELECT NRO_CONT, COD_CARG FROM NM_CONTR WHERE COD_EMPL = 1001 AND NRO_CONT = :n",
                  {{"n", DataType::FixedString, Value(contract)}});
        ASSERT_EQ(rs.rows.size(), 1u);
        EXPECT_EQ(rs.rows[0][0].asString(), "9           ");
        EXPECT_EQ(rs.rows[0][1].asString(), "DOC01 ");
        EXPECT_EQ(rs.columns[0].type, DataType::FixedString);
        // The width agrees with the padded value: "9" and eleven blanks make 12.
        EXPECT_EQ(rs.columns[0].width, 12);
    }
    // Leading blanks and other texts still differ.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_CONTR WHERE NRO_CONT = ' 9'"), Value(0));
}

TEST_F(FixedWidth, GroupingAndMaximumIgnoreTrailingBlanks) {
    // The raw insert stores a contract and a subject with trailing blanks. The contract must still
    // equal '9', and the subject must fall into the group of MAT101.
    rawSql(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HOR_CONT) VALUES (1, 1001, "
        "'9  ', 'MAT101   ', 9)");
    const ResultSet rs = query(
        "SELECT COD_ASIG, MAX(HOR_CONT) FROM NM_DDHOD WHERE COD_EMPL = 1001 AND NRO_CONT = '9' "
        "GROUP BY COD_ASIG ORDER BY COD_ASIG");
    ASSERT_EQ(rs.rows.size(), 2u);  // FIS201, MAT101 (with and without blanks together)
    // FIS201 sorts first, so row 1 is MAT101. The 9 comes from the row inserted with blanks, which
    // shows that it joined the group.
    EXPECT_EQ(rs.rows[1][1], Value(9));
    // Text order: contract "9" is greater than "10".
    EXPECT_EQ(trim(scalar("SELECT MAX(NRO_CONT) FROM NM_CONTR WHERE COD_EMPL = 1001").asString()),
              "9");
}

TEST_F(FixedWidth, MaximumOfDatesIsTheLatestAndDatesComeBackAsDateTimes) {
    // The later date goes in first and carries half a day, that is noon, so neither the last
    // inserted row nor a date cut to whole days would pass.
    rawSql("INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, FEC_FINA) VALUES (1, 1001, '9', " +
           sqlNumber(day(2024, 6, 28) + 0.5) + "), (1, 1001, '9', " + sqlNumber(day(2023, 12, 31)) +
           ")");
    EXPECT_EQ(scalar("SELECT MAX(FEC_FINA) FROM NM_DDHOD WHERE NRO_CONT = '9'").asFloat(),
              day(2024, 6, 28) + 0.5);
    const ResultSet rs =
        query("SELECT FEC_INGR, FEC_VENC FROM NM_CONTR WHERE NRO_CONT = '10' AND COD_EMPL = 1001");
    EXPECT_EQ(rs.columns[0].type, DataType::DateTime);
    EXPECT_EQ(rs.rows[0][0], Value(DateTime::fromDate(2024, 7, 1)));
}

TEST_F(FixedWidth, ColumnTypesFollowTheDeclarationOrTheValues) {
    // The inner query gives familiar names to literals. NRO_CONT is the text '9' here, so it must
    // come back as ordinary text of width 1 and not as the fixed text of 12 that the table
    // declares; a name alone decides nothing.
    const ResultSet rs = query(
        "SELECT COD_EMPR, COD_EMPL, NRO_CONT, NOM_EMPR, RMT_NIVE, COUNT(*) AS N, SUM(VAL) AS F, "
        "'abc' || 'de' AS T, "
        "NULL AS Z FROM (SELECT E.COD_EMPR, 1.5 AS VAL, NULL AS RMT_NIVE, '9' AS NRO_CONT, 1.0 AS "
        "COD_EMPL, "
        "E.NOM_EMPR FROM GN_EMPRE E)");
    // Columns that are not text have width 0, and a column holding just NULL has no type to
    // derive.
    const struct {
        const char* name;
        DataType type;
        int width;
    } expected[] = {
        {"COD_EMPR", DataType::SmallInt, 0}, {"COD_EMPL", DataType::Float, 0},
        {"NRO_CONT", DataType::String, 1},   {"NOM_EMPR", DataType::String, 100},
        {"RMT_NIVE", DataType::Unknown, 0},  {"N", DataType::LargeInt, 0},
        {"F", DataType::Float, 0},           {"T", DataType::String, 5},
        {"Z", DataType::Unknown, 0},
    };
    ASSERT_EQ(rs.columns.size(), std::size(expected));
    for (std::size_t i = 0; i < rs.columns.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rs.columns[i].name, expected[i].name);
        EXPECT_EQ(rs.columns[i].type, expected[i].type);
        EXPECT_EQ(rs.columns[i].width, expected[i].width);
    }
}

TEST_F(FixedWidth, UpperCaseConvertsSpanishLetters) {
    // SQLite's built-in UPPER changes ASCII letters only, so the accented letter needs the
    // server's own conversion.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BI_EMPLE WHERE UPPER(NOM_EMPL) = UPPER('lucía')"),
              Value(1));
    EXPECT_EQ(scalar("SELECT UPPER('peñón ü')"), Value("PEÑÓN Ü"));
}

}  // namespace
}  // namespace zd::server::testing

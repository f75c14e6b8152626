// The demonstration data: built from the schema, valid by the module's rules, and loaded
// all or nothing.
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "platform/connection/connection.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "server/demo/demo_data.h"
#include "sql_text.h"

namespace zd::server::testing {
namespace {

// Builds one SQLite file for the whole suite, first the schema and then the demonstration rows,
// and checks it with SQL. One test counts rows that break a rule and expects zero, another expects
// exact values for special cases, and a third runs longer queries and a method call. The tests of
// the fixture share the file through a fresh connection per test, so a test that changed rows
// would disturb the others. The one repeated load is expected to throw and leave the counts as
// they were. The last test stands outside the fixture and uses its own temporary file.
constexpr int kExtraTeachers = 25;

// The folder is static because the suite hooks are static and run once, while the connection
// belongs to the fixture object that GoogleTest creates anew for a test.
class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The random suffix keeps runs apart. createSchema refuses an existing file, so a fixed
        // name left over from an aborted run would make the setup throw.
        std::random_device random;
        folder_ =
            std::filesystem::temp_directory_path() / ("zd_demo_test_" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        // The order matters: this creates the file and its tables, which the load on the next line
        // then fills.
        createSchema(path());
        loadDemoData(path(), kExtraTeachers);
    }
    static void TearDownTestSuite() {
        // With an error_code remove_all reports a failure there instead of throwing, so a folder
        // that cannot be removed is left behind without failing the suite.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Valid only after SetUpTestSuite has assigned the folder; before that it would give the bare
    // relative name demo.db.
    static std::string path() { return (folder_ / "demo.db").string(); }

    void SetUp() override { db = openSqliteConnection(path()); }
    // Gives the first column of the first row, or a default Value when there is no row. A COUNT
    // without grouping yields one row even on an empty table, so zero violations arrive as 0 and
    // not as that default.
    Value scalar(const std::string& sql, const std::vector<Param>& params = {}) {
        const ResultSet rs = db->open("DtsPGeneral", sql, params);
        return rs.rows.empty() ? Value() : rs.rows[0][0];
    }

    std::unique_ptr<Connection> db;
    static std::filesystem::path folder_;
};

std::filesystem::path DemoData::folder_;

TEST_F(DemoData, DerivedValuesAndReferencesFollowTheRules) {
    // Times of day are compared as fractions of a day, so 18:00 is 18 / 24 = 0.75.
    const std::string six = sqlNumber(18.0 / 24.0);
    // The comparisons follow SQL's rule that a comparison with NULL is not true, so an absent
    // range is not counted as a violation. Salaries get a tolerance of 0.001 because they are
    // floating-point products: a category value of 20 and 10 weekly hours must give 800. A range
    // becomes minutes by * 1440 and is rounded before the integer division, since a two-hour range
    // that came out as 119.999 minutes would otherwise be cut to one hour; 150 minutes give 2.
    const struct {
        const char* rule;
        // A header without lines must have 0 weekly hours, because COALESCE turns the NULL sum of
        // no rows into 0. These counts are also 0 on empty tables; the test of the special cases
        // is what proves that rows exist.
        std::string violations;  // counts the rows that break the rule
    } rules[] = {
        {"weekly hours are the sum of the lines' hours",
         "SELECT COUNT(*) FROM NM_DHODO H WHERE HOR_SEMA <> (SELECT COALESCE(SUM(INT_DIUR + "
         "INT_NOCT), 0) FROM NM_DDHOD L "
         "WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL = H.COD_EMPL AND L.NRO_CONT = H.NRO_CONT)"},
        {"base salary is category value x weekly hours x 4",
         "SELECT COUNT(*) FROM NM_DHODO H JOIN NM_DCADO C ON C.COD_EMPR = H.COD_EMPR AND "
         "C.COD_CADO = H.COD_CADO "
         "WHERE ABS(H.SUE_BASI - C.VAL_CADO * H.HOR_SEMA * 4) > 0.001"},
        {"every header has its category",
         "SELECT COUNT(*) FROM NM_DHODO H WHERE NOT EXISTS (SELECT 1 FROM NM_DCADO C WHERE "
         "C.COD_EMPR = H.COD_EMPR "
         "AND C.COD_CADO = H.COD_CADO)"},
        {"expiry dates are the latest last date of the lines",
         "SELECT COUNT(*) FROM NM_DHODO H JOIN NM_CONTR K ON K.COD_EMPR = H.COD_EMPR AND "
         "K.COD_EMPL = H.COD_EMPL "
         "AND K.NRO_CONT = H.NRO_CONT WHERE EXISTS (SELECT 1 FROM NM_DDHOD L WHERE L.COD_EMPR = "
         "H.COD_EMPR AND "
         "L.COD_EMPL = H.COD_EMPL AND L.NRO_CONT = H.NRO_CONT) AND (H.FEC_VENC <> K.FEC_VENC OR "
         "H.FEC_VENC <> "
         "(SELECT MAX(FEC_FINA) FROM NM_DDHOD L WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL = "
         "H.COD_EMPL AND "
         "L.NRO_CONT = H.NRO_CONT))"},
        {"day-time ranges end by 18:00 and night-time ranges start at 18:00 or later",
         "SELECT COUNT(*) FROM NM_DDHOD WHERE HFI_DIUR > " + six +
             " OR (HIN_NOCT IS NOT NULL AND HIN_NOCT < " + six +
             ") OR HFI_DIUR <= HIN_DIUR OR HFI_NOCT <= HIN_NOCT"},
        {"intensities are the whole hours of the ranges",
         "SELECT COUNT(*) FROM NM_DDHOD WHERE INT_DIUR <> CAST(ROUND(COALESCE(HFI_DIUR - HIN_DIUR, "
         "0) * 1440) AS INTEGER) / 60 "
         "OR INT_NOCT <> CAST(ROUND(COALESCE(HFI_NOCT - HIN_NOCT, 0) * 1440) AS INTEGER) / 60"},
        {"every header and line has its teacher and contract",
         "SELECT (SELECT COUNT(*) FROM NM_DHODO H WHERE NOT EXISTS (SELECT 1 FROM NM_CONTR K WHERE "
         "K.COD_EMPR = H.COD_EMPR "
         "AND K.COD_EMPL = H.COD_EMPL AND K.NRO_CONT = H.NRO_CONT) OR NOT EXISTS (SELECT 1 FROM "
         "BI_EMPLE E WHERE "
         "E.COD_EMPR = H.COD_EMPR AND E.COD_EMPL = H.COD_EMPL)) + (SELECT COUNT(*) FROM NM_DDHOD L "
         "WHERE NOT EXISTS "
         "(SELECT 1 FROM NM_DHODO H WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL = H.COD_EMPL AND "
         "L.NRO_CONT = H.NRO_CONT))"},
        {"line codes exist in the company's tables",
         "SELECT COUNT(*) FROM NM_DDHOD L WHERE NOT EXISTS (SELECT 1 FROM NM_DASIG A WHERE "
         "A.COD_EMPR = L.COD_EMPR AND "
         "A.COD_ASIG = L.COD_ASIG) OR NOT EXISTS (SELECT 1 FROM GN_CCOST C WHERE C.COD_EMPR = "
         "L.COD_EMPR AND "
         "C.COD_CCOS = L.COD_CCOS) OR NOT EXISTS (SELECT 1 FROM NM_CONCE N WHERE N.COD_EMPR = "
         "L.COD_EMPR AND "
         "N.COD_CONC = L.COD_COGN) OR DIA_SEMA NOT IN ('1', '2', '3', '4', '5', '6', '7')"},
        {"a header's tree node is a BI node of that tree with the header's level codes",
         "SELECT COUNT(*) FROM NM_DHODO H WHERE RMT_NIVE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
         "GN_NIVAR N JOIN "
         "GN_ARBOL A ON A.COD_EMPR = N.COD_EMPR AND A.COD_ARBO = N.COD_ARBO WHERE N.COD_EMPR = "
         "H.COD_EMPR AND "
         "N.COD_ARBO = H.COD_ARBO AND N.RMT_NIVE = H.RMT_NIVE AND A.IDE_ARBO = H.IDE_ARBO AND "
         "N.COD_NIVE = H.COD_NIV3)"},
    };
    // EXPECT lets the loop go on after a broken rule, so one run reports them all, with the rule's
    // text as the message.
    for (const auto& r : rules) EXPECT_EQ(scalar(r.violations), Value(0)) << r.rule;
}

TEST_F(DemoData, EveryCaseTheModuleDistinguishesIsPresent) {
    // The expected values are exact, so a change to the demonstration rows may need a change here.
    // The 25 extra teachers give 25 headers and 3 * 25 = 75 lines, found by their codes from
    // 1090000001 upwards. COUNT(DISTINCT COD_SUBG IS NULL) counts truth values, so it reaches 2
    // only if lines with and without a subgroup both exist. The user query sorts by code first,
    // which puts the S of ADMIN before the N of CONSULTA.
    const struct {
        const char* what;
        std::string sql;
        Value expected;
    } cases[] = {
        {"the read-only customer", "SELECT COD_EMPR FROM GN_EMPRE WHERE NIT_EMPR = '899123456'",
         Value(2)},
        {"academic service of company 1",
         "SELECT WES_URLU || ' ' || WES_SERV || ' ' || WES_PEUR FROM GN_WEBSE WHERE COD_EMPR = 1 "
         "AND TIP_SERV = 'D'",
         Value("http://127.0.0.1:18765/docentes ACTUALIZA_CONTRATO zd-demo-2026")},
        {"academic service only there", "SELECT COUNT(*) FROM GN_WEBSE WHERE TIP_SERV = 'D'",
         Value(1)},
        {"category 0 in companies 1 and 3",
         "SELECT GROUP_CONCAT(COD_EMPR) FROM NM_DCADO WHERE COD_CADO = 0", Value("1,3")},
        {"a cost centre of 90 characters", "SELECT MAX(LENGTH(NOM_CCOS)) FROM GN_CCOST", Value(90)},
        {"inactive contracts", "SELECT COUNT(*) FROM NM_CONTR WHERE IND_ACTI = 'I'", Value(2)},
        {"a contract without header",
         "SELECT COUNT(*) FROM NM_CONTR K WHERE K.IND_ACTI = 'A' AND NOT EXISTS (SELECT 1 FROM "
         "NM_DHODO H WHERE "
         "H.COD_EMPR = K.COD_EMPR AND H.COD_EMPL = K.COD_EMPL AND H.NRO_CONT = K.NRO_CONT)",
         Value(1)},
        {"lines with and without subgroup", "SELECT COUNT(DISTINCT COD_SUBG IS NULL) FROM NM_DDHOD",
         Value(2)},
        {"a header with a department but no area",
         "SELECT COUNT(*) FROM NM_DHODO WHERE COD_DPTO IS NOT NULL AND COD_AREA IS NULL", Value(1)},
        {"BI trees with fixed capture off",
         "SELECT COUNT(*) FROM GN_ARBOL WHERE IDE_ARBO = 'BI' AND CAP_FIJA = 'N' AND CAN_NOVE = 3",
         Value(3)},
        {"nodes on three levels",
         "SELECT COUNT(DISTINCT NUM_NIVE) FROM GN_NIVAR WHERE COD_EMPR = 1 AND COD_ARBO = 1",
         Value(3)},
        {"a tree of another application",
         "SELECT COUNT(*) FROM GN_ARBOL WHERE COD_EMPR = 1 AND IDE_ARBO <> 'BI'", Value(1)},
        {"users who may and may not modify",
         "SELECT GROUP_CONCAT(PER_MODI, '') FROM (SELECT PER_MODI FROM GN_USUAR "
         "WHERE COD_USUA IN ('ADMIN', 'CONSULTA') ORDER BY COD_USUA)",
         Value("SN")},
        {"logos are BMP pictures",
         "SELECT COUNT(*) FROM GN_EMPRE WHERE SUBSTR(BMP_REPO, 1, 2) = CAST('BM' AS BLOB)",
         Value(3)},
        {"generated teachers",
         "SELECT COUNT(*) FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL >= 1090000001",
         Value(kExtraTeachers)},
        {"their lines",
         "SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPR = 1 AND COD_EMPL >= 1090000001",
         Value(3 * kExtraTeachers)},
    };
    for (const auto& c : cases) EXPECT_EQ(scalar(c.sql), c.expected) << c.what;
}

TEST_F(DemoData, TheModulesQueriesGiveTheDocumentedAnswers) {
    // A row qualifies when its country is the company's or 0 and its EMP_VARI matches the
    // company's COD_VEFL or is 0. The company parameter stands twice in the text but is bound
    // once, by name.
    const std::string vexof = lines(
        {"SELECT VAL_VARI, TIP_DATO", "FROM GN_VEXOF", "WHERE (COD_VARI = :P_COD_VARI)",
         "  AND (PAI_VARI = (", "      SELECT PAI_EMPR FROM GN_EMPRE",
         "      WHERE COD_EMPR = :P_COD_EMPR", "    ) OR PAI_VARI = 0)", "  AND (", "    EXISTS (",
         "      SELECT DISTINCT 1 FROM GN_EMPRE", "      WHERE COD_EMPR = :P_COD_EMPR",
         "        AND EMP_VARI = COD_VEFL", "    ) OR", "    (EMP_VARI = 0)", "  )"});
    for (int company : {1, 2, 3}) {
        // The same variable is asked for in three companies and must be found for company 3 alone,
        // which shows that the company conditions really filter.
        const ResultSet rs = db->open("DtsPGnVexof", vexof,
                                      {{"P_COD_VARI", DataType::String, Value("Z0000072")},
                                       {"P_COD_EMPR", DataType::Integer, Value(company)}});
        EXPECT_EQ(rs.rows.size(), company == 3 ? 1u : 0u) << company;
        // The row count is checked with EXPECT, which does not stop the test, so the emptiness
        // check keeps a failure from indexing a missing row.
        if (company == 3 && !rs.rows.empty()) {
            EXPECT_EQ(trim(rs.rows[0][0].asString()), "S");
        }
    }
    // NRO_CONT is text, so MAX compares characters and "9" beats "10". If no contract is active,
    // MAX gives NULL, the outer equality matches nothing and the result is empty.
    const std::string maxContract =
        lines({"SELECT NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM", "FROM NM_CONTR",
               "WHERE COD_EMPR = :P_COD_EMPR", "  AND COD_EMPL = :P_COD_EMPL", "  AND NRO_CONT = (",
               "    SELECT MAX(NRO_CONT)", "    FROM NM_CONTR", "    WHERE COD_EMPR = :P_COD_EMPR",
               "      AND COD_EMPL = :P_COD_EMPL", "      AND IND_ACTI <> 'I'", "  )"});
    // Turns an empty result into an empty string and trims the padding, so that the answers below
    // can be compared as plain text.
    const auto activeContract = [&](double teacher) {
        const ResultSet rs = db->open("DtsPMaxNmContr", maxContract,
                                      {{"P_COD_EMPR", DataType::Integer, Value(1)},
                                       {"P_COD_EMPL", DataType::Float, Value(teacher)}});
        return rs.rows.empty() ? std::string() : trim(rs.rows[0][0].asString());
    };
    EXPECT_EQ(activeContract(43512876), "9");   // "9" and "10" active: text order
    EXPECT_EQ(activeContract(71234567), "10");  // "9" inactive
    EXPECT_EQ(activeContract(15432987), "");    // no contract

    // The codes go in as one comma-separated text of nine quoted names, and the paths come back in
    // the same form, one item per code.
    const Value paths = db->call(
        "BuscarPathProgramaArreglo",
        {Value("\"ZNmDcado\",\"ZNmTnomi\",\"ZGnCcost\",\"ZBiEmple\",\"ZBiCargo\",\"ZNmContr\","
               "\"ZNmCendo\",\"ZNmAredo\",\"ZNmDptdo\""),
         Value(""), Value(""), Value("ADMIN")});
    const auto items = splitCommaText(paths.asString());
    // Stops here on a wrong count, because items[0] is read further down.
    ASSERT_EQ(items.size(), 9u);
    // A code without a registered path comes back as an empty item, so this proves that the nine
    // programs are all registered.
    for (const auto& item : items) EXPECT_FALSE(item.empty());
    EXPECT_EQ(items[0], "nomina/ZNmDcado");
}

TEST_F(DemoData, LoadingIsAllOrNothing) {
    // The count is taken from the file and not written as a number, so it holds whatever
    // kExtraTeachers is.
    const Value before = scalar("SELECT COUNT(*) FROM NM_DDHOD");
    // The load gets the path and not this connection, so the test closes its own before the load
    // and opens a new one afterwards to read what is really in the file.
    db.reset();
    EXPECT_THROW(loadDemoData(path(), 0), Error);  // every key is already there
    db = openSqliteConnection(path());
    // Rows kept from a load that broke off halfway would raise one of these two counts.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GN_EMPRE"), Value(3));
}

TEST(Schema, AnExistingFileIsNeverOverwritten) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("zd_schema_test_" + std::to_string(std::random_device()()));
    { std::ofstream(file) << "datos previos"; }
    // The exception alone would not prove enough, since the file could have been emptied before
    // the refusal; that is why its text is read back below.
    EXPECT_THROW(createSchema(file.string()), Error);
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "datos previos");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace zd::server::testing

// Every query text of the module's datasets runs unchanged and returns the expected row.
#include <functional>

#include "platform/core/text.h"
#include "server_fixture.h"
#include "sql_text.h"

namespace zd::server::testing {
namespace {

struct QueryCase {
    // Labels the case in a failure trace and is not sent to the server, so it may carry a remark
    // such as "(no row)".
    std::string dataset;
    std::string provider;
    // An empty text stands for kVexofText, which two cases share with different parameters.
    std::string sql;
    std::vector<Param> params;
    // The exact number of rows expected; zero is a valid expectation, as in the search dialog case
    // with its AND 1=0.
    std::size_t rows;
    // May be null when the row count alone is the test.
    std::function<void(const ResultSet&)> check;
};

// The type stays Unknown, so the value itself is all the binding has to go by: an int for pcoempr,
// a double for pcodempl, a text for pnrocont.
Param p(const std::string& name, Value v) {
    return Param{name, DataType::Unknown, std::move(v)};
}

// Each entry pairs a text and its parameters with the expected row count and a check of the
// values. The uneven spacing, trailing blanks, tabs and mixed case are part of what is tested, so
// the texts must not be tidied.
std::vector<QueryCase> moduleQueries() {
    return {
        {"QryBiEmple",
         "DtsPBiEmple",
         lines({"select nom_empl, ape_empl, cod_inte, tip_docu", "from bi_emple",
                "where cod_empr = :pcoempr and", "           cod_empl = :pcodempl"}),
         {p("pcoempr", 1), p("pcodempl", 1001.0)},
         1,
         [](const ResultSet& rs) {
             // Compared without trim on purpose: a fixed-width column has to come back with its
             // trailing blanks.
             EXPECT_EQ(cell(rs, 0, "nom_empl").asString(), "ANA MARÍA                ");
             EXPECT_EQ(column(rs, "ape_empl").width, 25);
         }},
        {"QryNmContr",
         "DtsPNmContr",
         lines({"select cod_carg, cod_ccos, cod_tnom, fec_ingr, fec_venc,", "tip_remu",
                "from nm_contr ", "where cod_empr = :pcodempr and ",
                "           cod_empl = :pcodempl and", "           nro_cont = :pnrocont"}),
         {p("pcodempr", 1), p("pcodempl", 1001.0), p("pnrocont", "9")},
         1,
         [](const ResultSet& rs) {
             // "DOC01" has five characters and comes back with one blank after it. The parameter
             // "9" is given without padding and still has to find the contract, whose number is
             // stored padded.
             EXPECT_EQ(cell(rs, 0, "cod_carg").asString(), "DOC01 ");
             EXPECT_EQ(cell(rs, 0, "fec_venc"), Value(DateTime(day(2024, 6, 30))));
             EXPECT_EQ(cell(rs, 0, "tip_remu").asString(), "H");
             // The table is expected in capitals although the text writes nm_contr.
             EXPECT_EQ(rs.updateTable, "NM_CONTR");
         }},
        {"QryMaxNmContr",
         "DtsPMaxNmContr",
         lines({"SELECT NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM", "FROM NM_CONTR",
                "WHERE COD_EMPR = :P_COD_EMPR", "  AND COD_EMPL = :P_COD_EMPL",
                "  AND NRO_CONT = (", "    SELECT MAX(NRO_CONT)", "    FROM NM_CONTR",
                "    WHERE COD_EMPR = :P_COD_EMPR", "      AND COD_EMPL = :P_COD_EMPL",
                "      AND IND_ACTI <> 'I'", "  )"}),
         {p("P_COD_EMPR", 1), p("P_COD_EMPL", 1001.0)},
         1,
         [](const ResultSet& rs) {
             // NRO_CONT is text, so MAX compares character by character and "9" ranks above "10".
             // The next case, for 1002, expects "10": the condition IND_ACTI <> 'I' leaves the
             // inactive "9" out before MAX is taken.
             EXPECT_EQ(cell(rs, 0, "NRO_CONT").asString(), "9           ");
         }},
        {"QryMaxNmContr (inactive 9)",
         "DtsPMaxNmContr",
         lines({"SELECT NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM", "FROM NM_CONTR",
                "WHERE COD_EMPR = :P_COD_EMPR", "  AND COD_EMPL = :P_COD_EMPL",
                "  AND NRO_CONT = (", "    SELECT MAX(NRO_CONT)", "    FROM NM_CONTR",
                "    WHERE COD_EMPR = :P_COD_EMPR", "      AND COD_EMPL = :P_COD_EMPL",
                "      AND IND_ACTI <> 'I'", "  )"}),
         {p("P_COD_EMPR", 1), p("P_COD_EMPL", 1002.0)},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(trim(cell(rs, 0, "NRO_CONT").asString()), "10"); }},
        {"QryBiCargo",
         "DtsPBiCargo",
         lines({"select nom_carg", "from bi_cargo", "where cod_empr = :pcodempr and",
                "           cod_carg = :pcodcarg"}),
         {p("pcodempr", 1), p("pcodcarg", "DOC01")},
         1,
         [](const ResultSet& rs) {
             // The trim keeps the column's padding out of the comparison, so only the accented
             // text counts.
             EXPECT_EQ(trim(cell(rs, 0, "nom_carg").asString()), "Docente de cátedra");
         }},
        {"QryGnCcost",
         "DtsPGnCcost",
         lines({"select nom_ccos", "from gn_ccost", "where cod_empr = :pcodempr and",
                "           cod_ccos = :pcodccos"}),
         {p("pcodempr", 1), p("pcodccos", 10)},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(column(rs, "nom_ccos").width, 90); }},
        {"QryNmTnomi",
         "DtsPNmTnomi",
         lines({"select nom_tnom", "from nm_tnomi", "where cod_empr = :pcodempr and",
                "           cod_tnom = :pcodtnom"}),
         {p("pcodempr", 1), p("pcodtnom", 1)},
         1,
         [](const ResultSet& rs) {
             EXPECT_EQ(trim(cell(rs, 0, "nom_tnom").asString()), "Nómina docente");
         }},
        {"QryNmDcado",
         "DtsPNmDcado",
         lines({"SELECT COD_CADO, VAL_CADO", "FROM NM_DCADO", "WHERE COD_EMPR = :PCODEMPR AND",
                "               COD_CADO = :PCODCADO"}),
         {p("PCODEMPR", 1), p("PCODCADO", 3)},
         1,
         [](const ResultSet& rs) {
             // The half has to survive: a value read as an integer would give 52000 and fail.
             EXPECT_EQ(cell(rs, 0, "VAL_CADO"), Value(52000.5));
             // The type reported comes from the column, even though the parameter compared with it
             // was passed as Unknown.
             EXPECT_EQ(column(rs, "COD_CADO").type, DataType::SmallInt);
         }},
        {"QryNmDrdoc",
         "DtsPNmDrdoc",
         lines({"SELECT COD_CADO", "FROM NM_DRDOC", "WHERE COD_EMPR = :PCODEMPR AND",
                "              COD_EMPL = :PCODEMPL AND", "              NRO_CONT = :PNROCONT"}),
         {p("PCODEMPR", 1), p("PCODEMPL", 1001.0), p("PNROCONT", "9           ")},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(cell(rs, 0, "COD_CADO"), Value(3)); }},
        {"QryNmDasig",
         "DtsPNmDasig",
         lines({"SELECT NOM_ASIG", "FROM NM_DASIG", "WHERE COD_EMPR = :PCODEMPR AND",
                "               COD_ASIG = :PCODASIG"}),
         {p("PCODEMPR", 1), p("PCODASIG", "MAT101")},
         1,
         [](const ResultSet& rs) {
             EXPECT_EQ(trim(cell(rs, 0, "NOM_ASIG").asString()), "Cálculo diferencial");
         }},
        {"QryNmConce",
         "DtsPNmConce",
         lines({"select nom_conc", "from nm_conce", "where cod_empr = :pcodempr and",
                "           cod_conc = :pcodconc"}),
         {p("pcodempr", 1), p("pcodconc", 120)},
         1,
         [](const ResultSet& rs) {
             EXPECT_EQ(trim(cell(rs, 0, "nom_conc").asString()), "Hora cátedra");
         }},
        {"QrySumHorSema",
         "DtsPSumHorSema",
         lines({"SELECT (SUM(INT_DIUR) + SUM(INT_NOCT))SUMA", "FROM NM_DDHOD",
                "WHERE COD_EMPR = :PCODEMPR AND", "               COD_EMPL = :PCODEMPL AND",
                "               NRO_CONT = :PNROCONT"}),
         {p("PCODEMPR", 1), p("PCODEMPL", 1001.0), p("PNROCONT", "9")},
         1,
         [](const ResultSet& rs) {
             // The alias follows the closing parenthesis with neither a space nor AS, and the
             // column must still be found as SUMA. In SQL the addition gives null if either SUM is
             // null, so both columns need at least one value.
             EXPECT_EQ(cell(rs, 0, "SUMA"), Value(8));
             // An expression has no declared column type to take over, so the type expected for a
             // sum is pinned here.
             EXPECT_EQ(column(rs, "SUMA").type, DataType::LargeInt);
             // A summed row stands for several stored rows, so the result names no table that a
             // change could be written back to.
             EXPECT_TRUE(rs.updateTable.empty());
         }},
        {"QryMaxFecFina",
         "DtsPMaxFecFina",
         lines({"SELECT MAX(FEC_FINA)FEC_FINA", "FROM NM_DDHOD", "WHERE COD_EMPR = :COD_EMPR",
                "AND COD_EMPL = :COD_EMPL", "AND NRO_CONT = :NRO_CONT"}),
         {p("COD_EMPR", 1), p("COD_EMPL", 1001.0), p("NRO_CONT", "9")},
         1,
         [](const ResultSet& rs) {
             // Read as a day number, so the case holds whichever kind of value MAX returns, as
             // long as it converts to the same date.
             EXPECT_EQ(cell(rs, 0, "FEC_FINA").asFloat(), day(2024, 6, 28));
         }},
        {"QryMaxHorCont",
         "DtsPMaxHorCont",
         lines({"SELECT COD_EMPR, COD_EMPL, COD_ASIG, COD_GRUP, COD_CCOS, COD_SUBG, NUM_CICL, "
                "NOM_JORN, MAX(HOR_CONT) AS HOR_CONT",
                "FROM NM_DDHOD", "WHERE COD_EMPR = :P_COD_EMPR", "  AND COD_EMPL = :P_COD_EMPL",
                "  AND NRO_CONT = :P_NRO_CONT",
                "GROUP BY COD_EMPR, COD_EMPL, COD_ASIG, COD_GRUP, COD_CCOS, COD_SUBG, NUM_CICL, "
                "NOM_JORN",
                " "}),
         {p("P_COD_EMPR", 1), p("P_COD_EMPL", 1001.0), p("P_NRO_CONT", "9")},
         2,
         [](const ResultSet& rs) {
             // The text has no ORDER BY, so the two groups may come in either order; adding them
             // up makes the check independent of it.
             double total = 0;
             for (std::size_t r = 0; r < rs.rows.size(); ++r)
                 total += cell(rs, r, "HOR_CONT").asFloat();
             // The plain-sum case below gives 13 for the same contract, 4 + 6 + 3. Here the lines
             // with 4 and 6 fall into one group, which keeps only its largest value, so the total
             // is 6 + 3 = 9.
             EXPECT_EQ(total, 9.0);  // max(4, 6) + 3
             EXPECT_TRUE(rs.updateTable.empty());
         }},
        {"QryActNmContr",
         "DtsPActNmContr",
         lines({"select fec_venc", "from nm_contr", "where cod_empr = :pcodempr and",
                "               cod_empl = :pcodempl and",
                "               nro_cont = :pnrocont and", "               ind_acti = 'A'"}),
         {p("pcodempr", 1), p("pcodempl", 1001.0), p("pnrocont", "9")},
         1,
         [](const ResultSet& rs) {
             // Unlike the MAX case above, a plain column must keep its declared date type.
             EXPECT_EQ(column(rs, "fec_venc").type, DataType::DateTime);
             EXPECT_EQ(rs.updateTable, "NM_CONTR");
             // One row id comes with the one row, although the text selects only fec_venc and no
             // key column.
             EXPECT_EQ(rs.rowIds.size(), 1u);
         }},
        {"QryGnEmpre",
         "DtsPGnEmpre",
         lines({"SELECT NIT_EMPR", "FROM GN_EMPRE", "WHERE COD_EMPR = :P_COD_EMPR"}),
         {p("P_COD_EMPR", 2)},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(cell(rs, 0, "NIT_EMPR").asString(), "899123456"); }},
        {"QryGnVexof (flag set)",
         "DtsPGnVexof",
         "",
         {p("P_COD_VARI", "Z0000072"), p("P_COD_EMPR", 2)},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(trim(cell(rs, 0, "VAL_VARI").asString()), "S"); }},
        {"QryGnVexof (no row)",
         "DtsPGnVexof",
         "",
         {p("P_COD_VARI", "Z0000072"), p("P_COD_EMPR", 1)},
         0,
         nullptr},
        {"QryDiZoduv",
         "DtsPDiZoduv",
         lines({"SELECT * FROM NM_DHODO"}),
         {},
         1,
         [](const ResultSet& rs) {
             EXPECT_EQ(rs.updateTable, "NM_DHODO");
             // The column is reported as Money while its value still compares equal to a plain
             // floating-point number.
             EXPECT_EQ(column(rs, "SUE_BASI").type, DataType::Money);
             EXPECT_EQ(cell(rs, 0, "SUE_BASI"), Value(2080020.0));
         }},
        {"QryNmDdhod",
         "DtsPNmDdhod",
         lines({"SELECT *", "FROM NM_DDHOD", "WHERE COD_EMPR = :COD_EMPR",
                "AND COD_EMPL = :COD_EMPL", "AND NRO_CONT = :NRO_CONT"}),
         {p("COD_EMPR", 1), p("COD_EMPL", 1001.0), p("NRO_CONT", "9           ")},
         3,
         [](const ResultSet& rs) {
             EXPECT_EQ(rs.updateTable, "NM_DDHOD");
             // Equality with a bare time means that the date part must be day zero; the same hour
             // on another date would not match. The contract number is passed with its padding
             // here, and without it in other cases, and both forms must find the rows.
             EXPECT_EQ(cell(rs, 0, "HFI_DIUR"), Value(DateTime::fromTime(9, 0, 0)));
         }},
        {"new header category count",
         "DtsPTemporal",
         lines({"SELECT COUNT(*) FROM NM_DCADO", "WHERE COD_EMPR = 1", "  AND COD_CADO = 0"}),
         {},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(rs.rows[0][0], Value(1)); }},
        {"academic configuration",
         "DtsPTemporal",
         lines({"SELECT WES_URLU, WES_SERV, WES_PEUR", "  FROM GN_WEBSE", " WHERE COD_EMPR = 1 AND",
                "       TIP_SERV = 'D'"}),
         {},
         1,
         [](const ResultSet& rs) {
             EXPECT_EQ(trim(cell(rs, 0, "WES_URLU").asString()), "http://127.0.0.1:18765/docentes");
         }},
        {"single-value lookup",
         "DtsPGeneral",
         "SELECT NOM_DPTO FROM NM_DPTDO WHERE COD_AREA = 'A01' AND COD_DPTO = 'D01' AND  COD_EMPR "
         "= 1",
         {},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(rs.rows[0][0].asString(), "Matemáticas"); }},
        {"single-value lookup with a date parameter",
         "DtsPGeneral",
         "SELECT COUNT(*) FROM NM_DDHOD WHERE FEC_FINA >= :Param1 AND  COD_EMPR = 1",
         {Param{"Param1", DataType::DateTime, Value(DateTime(day(2024, 6, 1)))}},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(rs.rows[0][0], Value(3)); }},
        {"plain-sum total",
         "DtsPGeneral",
         "SELECT SUM(HOR_CONT) FROM NM_DDHOD WHERE COD_EMPL = 1001 AND NRO_CONT = '9' AND  "
         "COD_EMPR = 1",
         {},
         1,
         [](const ResultSet& rs) { EXPECT_EQ(rs.rows[0][0], Value(13)); }},
        {"lookup list",
         "DtsPTemporal",
         "\tSELECT COD_CONC, NOM_CONC\r\nFROM NM_CONCE\r\nWHERE COD_EMPR =1\r\n",
         {},
         1,
         nullptr},
        {"search dialog opening without rows",
         "DtsPTemporal",
         lines({"SELECT COD_CADO, NOM_CADO, VAL_CADO, VAL_PREG, VAL_POSG", "FROM NM_DCADO",
                "WHERE COD_EMPR =1"}) +
             " AND 1=0",
         {},
         0,
         nullptr},
        {"department lookup",
         "DtsPTemporal",
         lines(
             {" SELECT COD_DPTO, NOM_DPTO FROM NM_DPTDO WHERE COD_EMPR = 1 AND COD_AREA = 'A01'"}),
         {},
         1,
         nullptr},
    };
}

// A row qualifies when PAI_VARI is the company's PAI_EMPR or 0, and EMP_VARI is its COD_VEFL or 0,
// so zero acts as "applies to all" in both columns. For a company that does not exist both
// subqueries are empty, and only rows with zero in both columns remain. The text uses P_COD_EMPR
// twice, while the cases pass it once, so one parameter has to fill both places.
const std::string kVexofText = lines(
    {"SELECT VAL_VARI, TIP_DATO", "FROM GN_VEXOF", "WHERE (COD_VARI = :P_COD_VARI)",
     "  AND (PAI_VARI = (", "      SELECT PAI_EMPR FROM GN_EMPRE",
     "      WHERE COD_EMPR = :P_COD_EMPR", "    ) OR PAI_VARI = 0)", "  AND (", "    EXISTS (",
     "      SELECT DISTINCT 1 FROM GN_EMPRE", "      WHERE COD_EMPR = :P_COD_EMPR",
     "        AND EMP_VARI = COD_VEFL", "    ) OR", "    (EMP_VARI = 0)", "  )"});

// Adds nothing to ServerTest; TEST_F takes the suite's name from the fixture class, so this gives
// the tests a name of their own.
class AuxiliaryQueries : public ServerTest {};

TEST_F(AuxiliaryQueries, EveryModuleTextRunsUnchanged) {
    for (const auto& q : moduleQueries()) {
        // All the cases run in one test, so the trace is what tells which of them failed.
        SCOPED_TRACE(q.dataset);
        // Both branches are existing strings, so the reference binds without a copy and stays
        // valid for the whole pass.
        const std::string& sql = q.sql.empty() ? kVexofText : q.sql;
        const ResultSet rs = db->open(q.provider, sql, q.params);
        // ASSERT rather than EXPECT, because the checks read row 0 without looking at the count. A
        // wrong count therefore ends the whole test and the cases after it do not run, whereas a
        // failed EXPECT inside a check lets the loop go on.
        ASSERT_EQ(rs.rows.size(), q.rows);
        // Calling an empty std::function throws, so cases without a check have to be passed over.
        if (q.check) q.check(rs);
    }
}

TEST_F(AuxiliaryQueries, ParameterNamesMatchWithoutRegardToCaseAndMissingOnesBindNull) {
    // One parameter has to fill both spellings, :pCodEmpr and :PCODEMPR, while :missing has no
    // parameter at all and must arrive as null for its condition to hold.
    const std::string sql =
        "SELECT COUNT(*) FROM NM_CONTR WHERE COD_EMPR = :pCodEmpr AND (:PCODEMPR = 1) "
        "AND (:missing IS NULL)";
    // If either spelling were left unmatched it would be null, its comparison would not be true
    // and the count would be 0. The 4 is reached only when all three conditions hold for the
    // contracts of company 1.
    EXPECT_EQ(scalar(sql, {{"PCODEMPR", DataType::SmallInt, Value(1)}}), Value(4));
}

}  // namespace
}  // namespace zd::server::testing

// The dialect adapter and the recognition of queries whose rows can be stored back.
#include <functional>

#include "server/sql/sql_adapter.h"
#include "server/sql/update_table.h"
#include "server_fixture.h"
#include "sql_text.h"

namespace zd::server::testing {
namespace {

// FROM goes in only after a DELETE that opens the statement and lacks it. The added word is always
// upper case, while the rest keeps its case, line breaks and leading comment; a DELETE inside a
// literal is left alone.
TEST(SqlAdapter, DeleteWithoutFromGetsFromAndNothingElseChanges) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"DELETE NM_DDHOD\r\nWHERE COD_EMPR = :PCODEMPR",
         "DELETE FROM NM_DDHOD\r\nWHERE COD_EMPR = :PCODEMPR"},
        {"delete nm_ddhod where x = 1", "delete FROM nm_ddhod where x = 1"},
        {"DELETE FROM NM_DDHOD WHERE X = 1", "DELETE FROM NM_DDHOD WHERE X = 1"},
        {"  -- borrar\r\nDELETE NM_DDHOD", "  -- borrar\r\nDELETE FROM NM_DDHOD"},
        {"SELECT 'DELETE NM_DDHOD' FROM NM_DDHOD", "SELECT 'DELETE NM_DDHOD' FROM NM_DDHOD"},
    };
    for (const auto& c : cases) EXPECT_EQ(adaptSql(c.in), c.out) << c.in;
}

// SQLite has no row locks: its write transaction already serialises writers.
TEST(SqlAdapter, ATrailingForUpdateOfASelectIsDropped) {
    // Whatever follows the clause goes with it, such as the comment "-- fin" or a last line break,
    // but the blank before it stays: hence "select x from t " with its trailing space. A literal,
    // a subquery and a name such as FOR_UPDATE are not the clause.
    const struct {
        std::string in, out;
    } cases[] = {
        {"SELECT HOR_SEMA FROM NM_DHODO\r\nWHERE COD_EMPR = 1\r\nFOR UPDATE\r\n",
         "SELECT HOR_SEMA FROM NM_DHODO\r\nWHERE COD_EMPR = 1\r\n"},
        {"select x from t for update -- fin", "select x from t "},
        {"SELECT 'FOR UPDATE' FROM T", "SELECT 'FOR UPDATE' FROM T"},
        {"SELECT X FROM (SELECT Y FROM T FOR UPDATE)",
         "SELECT X FROM (SELECT Y FROM T FOR UPDATE)"},
        {"SELECT FOR_UPDATE FROM T", "SELECT FOR_UPDATE FROM T"},
    };
    for (const auto& c : cases) EXPECT_EQ(adaptSql(c.in), c.out) << c.in;
}

TEST(UpdateTable, OnlyPlainSingleTableSelectsAreUpdatable) {
    // A result row can be stored back only if it stands for one row of one table, which rules out
    // aggregates, DISTINCT, GROUP BY, joins, UNION and a subquery in FROM. A subquery in WHERE
    // only filters, so the MAX inside it does no harm. The table is given as written, without
    // alias or quotes.
    const struct {
        std::string sql;
        std::string table;  // empty: not updatable
    } cases[] = {
        {"SELECT * FROM NM_DHODO\r\n", "NM_DHODO"},
        {"select fec_venc from nm_contr where nro_cont = :p and ind_acti = 'A'", "nm_contr"},
        {"SELECT NRO_CONT FROM NM_CONTR WHERE NRO_CONT = (SELECT MAX(NRO_CONT) FROM NM_CONTR)",
         "NM_CONTR"},
        {"SELECT c.NRO_CONT FROM NM_CONTR c WHERE c.COD_EMPR = 1 ORDER BY 1", "NM_CONTR"},
        {"SELECT \"NRO_CONT\" FROM \"NM_CONTR\"", "NM_CONTR"},
        {"SELECT MAX(FEC_FINA)FEC_FINA FROM NM_DDHOD", ""},
        {"SELECT (SUM(INT_DIUR) + SUM(INT_NOCT))SUMA FROM NM_DDHOD", ""},
        {"SELECT COUNT(*) FROM NM_DCADO", ""},
        {"SELECT DISTINCT COD_EMPR FROM NM_DDHOD", ""},
        {"SELECT COD_ASIG FROM NM_DDHOD GROUP BY COD_ASIG", ""},
        {"SELECT A.X FROM NM_DHODO A, BI_EMPLE B", ""},
        {"SELECT A.X FROM NM_DHODO A JOIN BI_EMPLE B ON 1=1", ""},
        {"SELECT X FROM NM_DHODO UNION SELECT X FROM NM_DDHOD", ""},
        {"SELECT X FROM (SELECT 1 X)", ""},
        {"DELETE FROM NM_DDHOD", ""},
    };
    for (const auto& c : cases) {
        // No match is turned into an empty string, so that both outcomes compare with the one
        // table field.
        const auto found = findUpdatableSelect(c.sql);
        EXPECT_EQ(found ? found->table : std::string(), c.table) << c.sql;
    }
}

TEST(UpdateTable, RowIdentityIsAppendedAfterTheSelectList) {
    const std::string sql = "SELECT COD_EMPL, NRO_CONT FROM NM_CONTR ORDER BY 1";
    // The extra column goes last because ORDER BY 1 counts positions: placed first, it would make
    // the query sort by row identity instead of COD_EMPL. The blank before the comma is the one
    // that ended the original select list.
    EXPECT_EQ(withRowIdColumn(sql, *findUpdatableSelect(sql)),
              "SELECT COD_EMPL, NRO_CONT , _rowid_ FROM NM_CONTR ORDER BY 1");
}

class SqlDialect : public ServerTest {};

TEST_F(SqlDialect, DeleteOfTheModuleRemovesExactlyTheContractsLines) {
    // The text is sent without FROM, so the delete works only if execute adapts it. Of the
    // fixture's four lines, three belong to teacher 1001's contract "9" and one to teacher 1002:
    // three are removed and one remains.
    const std::string sql =
        lines({"DELETE NM_DDHOD", "WHERE COD_EMPR = :PCODEMPR AND",
               "               COD_EMPL = :PCODEMPL AND", "               NRO_CONT = :PNROCONT"});
    const int removed = db->execute("DtsPDeleteNmDdhod", sql,
                                    {{"PCODEMPR", DataType::SmallInt, Value(1)},
                                     {"PCODEMPL", DataType::Float, Value(1001.0)},
                                     {"PNROCONT", DataType::String, Value("9")}});
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
}

// The row lock's read inside the connection's own write transaction: nothing to run (the
// transaction holds the file's write lock), but a text that does not compile is refused as
// before, and outside a transaction the read runs.
TEST_F(SqlDialect, ARowLockInsideTheWriteTransactionIsCheckedAndRefusesABadText) {
    const std::string lock = "SELECT HOR_SEMA FROM NM_DHODO WHERE COD_EMPR = 1 FOR UPDATE";
    EXPECT_EQ(db->execute("DtsPGeneral", lock, {}), 0);
    db->beginTransaction();
    EXPECT_EQ(db->execute("DtsPGeneral", lock, {}), 0);
    // The unknown table makes the statement fail to compile, even though a valid lock would have
    // nothing to run here.
    EXPECT_THROW(db->execute("DtsPGeneral", "SELECT X FROM NO_SUCH_TABLE FOR UPDATE", {}), Error);
    // The refusal must not roll back the client's transaction, which can still be committed.
    EXPECT_TRUE(db->inTransaction());
    db->commit();
}

TEST_F(SqlDialect, RowIdIsNotAColumnOfTheResult) {
    // A plain select of one table is updatable, so its rows carry an identity; it has to arrive in
    // rowIds and not as an eleventh column.
    const ResultSet rs = query("SELECT * FROM NM_CONTR ORDER BY 1, 3");
    ASSERT_EQ(rs.columns.size(), 10u);
    for (const auto& c : rs.columns) EXPECT_NE(c.name, "_rowid_");
    for (const auto& row : rs.rows) EXPECT_EQ(row.size(), 10u);
    // One identity per row, in the same order, and different between rows: otherwise a change
    // could be stored into the wrong row.
    ASSERT_EQ(rs.rowIds.size(), rs.rows.size());
    EXPECT_NE(rs.rowIds[0], rs.rowIds[1]);
}

TEST_F(SqlDialect, ASecondStatementInOneTextIsRefusedOnEveryPathAndNothingOfItRuns) {
    const std::string refused =
        "Error del servidor de aplicaciones: el texto contiene más de una sentencia SQL; se "
        "envía una por vez (proveedor DtsPTemporal)";
    // Returns the refusal's message, or "accepted" when nothing was thrown, so a text that gets
    // through shows up as a plain difference between strings.
    const auto refusal = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& e) {
            return e.message();
        }
        return std::string("accepted");
    };
    // In the first text the leading DELETE matches no row, so any loss would come from the second
    // statement. The others put a comment before the second statement, or a semicolon inside a
    // literal, where splitting at the first ';' would go wrong.
    const char* const texts[] = {
        "DELETE FROM NM_DDHOD WHERE 1=0; DELETE FROM NM_CONTR",
        "SELECT * FROM NM_CONTR;\n/* then */ DELETE FROM NM_CONTR;",
        "SELECT ';' FROM NM_CONTR; -- a literal's semicolon ends nothing\nDELETE FROM NM_CONTR",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(refusal([&] { db->execute("DtsPTemporal", text, {}); }), refused);
        EXPECT_EQ(refusal([&] { db->open("DtsPTemporal", text, {}); }), refused);
        EXPECT_EQ(refusal([&] { db->openCursor("DtsPTemporal", text, {}); }), refused);
    }
    // Three texts on three paths make nine attempts, and the four contracts of the fixture must
    // still be there after them.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_CONTR"), Value(4));
    // Separators and comments after the one statement are no second statement.
    EXPECT_EQ(db->open("DtsPTemporal", "SELECT COUNT(*) FROM NM_CONTR; ; -- fin", {}).rows[0][0],
              Value(4));
    ResultSet packet;
    // The packet allows ten rows but the table has four, so one fetch brings them all; the final
    // separator and line break must not count as a second statement on the cursor path either.
    db->openCursor("DtsPTemporal", "SELECT * FROM NM_CONTR;\n", {})->fetch(10, packet);
    EXPECT_EQ(packet.rows.size(), 4u);
}

}  // namespace
}  // namespace zd::server::testing

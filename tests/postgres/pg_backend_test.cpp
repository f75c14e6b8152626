// The PostgreSQL backend meets the contracts of connection.h: dialect, blank padding, types,
// exact rows, refusal of stale changes, transactions and the server methods.
#include "pg_fixture.h"
#include "platform/core/datetime.h"
#include "server/sql/change_statement.h"
#include "server/sql/sql_adapter.h"
#include "support/new_rows_case.h"

namespace zd::test {
namespace {

using server::Change;
using server::Param;

Param param(const std::string& name, const Value& v) {
    return {name, DataType::Unknown, v};
}

TEST(PostgresDialect, TextsOfTheModuleBecomePostgresTexts) {
    const struct {
        std::string in, out;
        std::vector<std::string> names;
    } cases[] = {
        {"DELETE NM_DDHOD\r\nWHERE COD_EMPR = :PCODEMPR AND NRO_CONT = :PNROCONT",
         "DELETE FROM NM_DDHOD\r\nWHERE COD_EMPR = $1 AND NRO_CONT = $2",
         {"PCODEMPR", "PNROCONT"}},
        // One name at several places (any letter case) is one parameter.
        {"SELECT 1 FROM T WHERE A = :P_COD_EMPR AND B = (SELECT X FROM U WHERE C = :p_cod_empr)",
         "SELECT 1 FROM T WHERE A = $1 AND B = (SELECT X FROM U WHERE C = $1)",
         {"P_COD_EMPR"}},
        // Literals, quoted names, comments and casts are not parameters.
        {"SELECT ':a', \":b\", x::text FROM T -- :c\r\nWHERE d = @d",
         "SELECT ':a', \":b\", x::text FROM T -- :c\r\nWHERE d = $1",
         {"d"}},
        {"SELECT * FROM T WHERE a = ? AND b = :b FOR UPDATE",
         "SELECT * FROM T WHERE a = $1 AND b = $2 FOR UPDATE",
         {"", "b"}},
    };
    for (const auto& c : cases) {
        const auto adapted = server::adaptSqlForPostgres(c.in);
        EXPECT_EQ(adapted.text, c.out) << c.in;
        EXPECT_EQ(adapted.parameterNames, c.names) << c.in;
    }
    // The embedded backend drops the row lock (its write transaction already serialises).
    EXPECT_EQ(server::adaptSql("SELECT HOR_SEMA FROM NM_DHODO WHERE COD_EMPR = 1 FOR UPDATE;"),
              "SELECT HOR_SEMA FROM NM_DHODO WHERE COD_EMPR = 1 ");
    EXPECT_EQ(server::adaptSql("SELECT 'FOR UPDATE' FROM T"), "SELECT 'FOR UPDATE' FROM T");
}

class PostgresBackend : public PgServerTest {};

TEST_F(PostgresBackend, FixedWidthTextComparesBlankPaddedAndComesBackPadded) {
    // A parameter compared with character(n) is character(n), whatever its trailing blanks.
    for (const std::string contract : {"9", "9   ", "9           "}) {
        const auto rs = query("SELECT NRO_CONT, COD_CARG FROM NM_CONTR WHERE NRO_CONT = :c",
                              {param("c", Value(contract))});
        ASSERT_EQ(rs.rows.size(), 1u) << "'" << contract << "'";
        EXPECT_EQ(rs.rows[0][0], Value("9           "));
        EXPECT_EQ(rs.columns[0].type, DataType::FixedString);
        EXPECT_EQ(rs.columns[0].width, 12);
    }
    // Text order, as the module expects ("9" after "10"), and a blank-insensitive GROUP BY.
    EXPECT_EQ(scalar("SELECT MAX(NRO_CONT) FROM NM_CONTR"), Value("9           "));
    exec("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (2, 5, '9  ')");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT NRO_CONT FROM NM_CONTR GROUP BY NRO_CONT) G"),
              Value(2));
    // Accented letters change case on the server too (a function's result is plain text).
    EXPECT_EQ(scalar("SELECT UPPER(NOM_EMPL) FROM BI_EMPLE WHERE LOWER(NOM_EMPL) = 'ana maría'"),
              Value("ANA MARÍA"));
}

TEST_F(PostgresBackend, NumbersKeepTheirTypesAndDatesCompareSortAndAggregateAsDates) {
    const auto rs = query(
        "SELECT COD_EMPR, COD_EMPL, FEC_INGR, TIP_REMU FROM NM_CONTR"
        " WHERE FEC_INGR > :d ORDER BY FEC_INGR",
        {param("d", Value(DateTime::fromDate(2024, 1, 1)))});
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(rs.columns[0].type, DataType::SmallInt);
    EXPECT_EQ(rs.rows[0][0], Value(1));
    EXPECT_EQ(rs.columns[1].type, DataType::Float);
    EXPECT_EQ(rs.rows[0][1].kind(), Value::Kind::Float);
    EXPECT_EQ(rs.rows[0][1].asFloat(), 1001.0);
    EXPECT_EQ(rs.columns[2].type, DataType::DateTime);
    EXPECT_EQ(rs.rows[0][2], Value(DateTime::fromDate(2024, 1, 15)));
    EXPECT_EQ(rs.rows[1][2], Value(DateTime::fromDate(2024, 7, 1)));

    // A day count bound to a date is that date; MAX of dates is a date; a time of day
    // keeps its fraction.
    EXPECT_EQ(scalar("SELECT MAX(FEC_FINA)FEC_FINA FROM NM_DDHOD WHERE FEC_FINA < :d",
                     {param("d", Value(DateTime::fromDate(2024, 6, 7).days))}),
              Value(DateTime::fromDate(2024, 5, 31)));
    EXPECT_EQ(scalar("SELECT MIN(HIN_DIUR) FROM NM_DDHOD"), Value(DateTime::fromTime(7, 0, 0)));
    // Aggregates of small integers are integers.
    EXPECT_EQ(scalar("SELECT (SUM(INT_DIUR) + SUM(INT_NOCT))SUMA FROM NM_DDHOD"), Value(8));
    // A date written through a parameter comes back as it was, to the millisecond.
    const DateTime stamp = DateTime::fromParts(2024, 3, 9, 14, 25, 7, 250);
    exec("UPDATE NM_CONTR SET FEC_VENC = :f WHERE NRO_CONT = '10'", {param("f", Value(stamp))});
    EXPECT_EQ(scalar("SELECT FEC_VENC FROM NM_CONTR WHERE NRO_CONT = '10'"), Value(stamp));
}

// The first line of the two equal ones, as fetched for editing.
struct FetchedLine {
    server::ResultSet rs;
    std::size_t row = 0;
};

Change lineChange(const server::ResultSet& rs, std::size_t row, Change::Kind kind) {
    Change c;
    c.kind = kind;
    c.table = rs.updateTable;
    c.rowId = rs.rowIds.at(row);
    for (std::size_t i = 0; i < rs.columns.size(); ++i)
        c.fields.push_back({rs.columns[i].name, rs.columns[i].type, rs.rows[row][i],
                            rs.rows[row][i], false, false});
    return c;
}

void set(Change& c, const std::string& name, const Value& v) {
    for (auto& f : c.fields)
        if (f.name == name) {
            f.current = v;
            f.changed = true;
        }
}

const char* kLines =
    "SELECT * FROM NM_DDHOD WHERE COD_EMPR = :COD_EMPR AND COD_EMPL = :COD_EMPL AND NRO_CONT = "
    ":NRO_CONT ORDER BY COD_ASIG DESC";
const std::vector<Param> kLineParams = {
    param("COD_EMPR", Value(1)), param("COD_EMPL", Value(1001.0)), param("NRO_CONT", Value("9"))};

TEST_F(PostgresBackend, UpdateAndDeleteTouchExactlyTheFetchedRowAmongEqualOnes) {
    const auto rs = db->open("DtsPNmDdhod", kLines, kLineParams);
    ASSERT_EQ(rs.updateTable, "NM_DDHOD");
    ASSERT_EQ(rs.rows.size(), 3u);
    ASSERT_EQ(rs.rowIds.size(), 3u);
    // The row identity never shows as a column.
    for (const auto& c : rs.columns) EXPECT_NE(c.name, "ZD_ROWID");
    ASSERT_EQ(rs.rows[0], rs.rows[1]);  // the two equal MAT101 lines

    Change update = lineChange(rs, 1, Change::Kind::Update);
    set(update, "HOR_CONT", Value(9));
    EXPECT_EQ(db->apply("DtsPNmDdhod", update).rowsAffected, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE HOR_CONT = 9"), Value(1));

    EXPECT_EQ(db->apply("DtsPNmDdhod", lineChange(rs, 0, Change::Kind::Delete)).rowsAffected, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_ASIG = 'MAT101'"), Value(1));
    EXPECT_EQ(scalar("SELECT HOR_CONT FROM NM_DDHOD WHERE COD_ASIG = 'MAT101'"), Value(9));

    // An inserted row's identity reaches the client; the row can then be changed again
    // without a new query (the identity does not change with an update).
    Change insert = lineChange(rs, 2, Change::Kind::Insert);
    set(insert, "HOR_CONT", Value(1));
    const auto inserted = db->apply("DtsPNmDdhod", insert);
    ASSERT_GT(inserted.rowId, 0);
    Change first = insert;
    first.kind = Change::Kind::Update;
    first.rowId = inserted.rowId;
    for (auto& f : first.fields) f.original = f.current, f.changed = false;
    set(first, "HOR_CONT", Value(2));
    db->apply("DtsPNmDdhod", first);
    Change second = first;
    for (auto& f : second.fields) f.original = f.current, f.changed = false;
    set(second, "HOR_CONT", Value(3));
    EXPECT_EQ(db->apply("DtsPNmDdhod", second).rowsAffected, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_ASIG = 'FIS201'"), Value(2));
}

TEST_F(PostgresBackend, ChangeOfARowAnotherWorkstationChangedOrRemovedIsRefused) {
    const auto rs = db->open("DtsPNmDdhod", kLines, kLineParams);
    auto other = connect();
    other->execute("DtsPGeneral", "UPDATE NM_DDHOD SET INT_NOCT = 5 WHERE COD_ASIG = 'FIS201'", {});

    Change stale = lineChange(rs, 2, Change::Kind::Update);
    set(stale, "HOR_CONT", Value(7));
    EXPECT_EQ(refusal([&] { db->apply("DtsPNmDdhod", stale); }), server::kRowChangedMessage);
    EXPECT_EQ(refusal([&] { db->apply("DtsPNmDdhod", lineChange(rs, 2, Change::Kind::Delete)); }),
              server::kRowChangedMessage);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE HOR_CONT = 7"), Value(0));

    // Removed by the other: refused too, also inside a transaction, which goes on.
    other->execute("DtsPGeneral", "DELETE NM_DDHOD WHERE COD_ASIG = 'MAT101'", {});
    db->beginTransaction();
    EXPECT_EQ(refusal([&] { db->apply("DtsPNmDdhod", lineChange(rs, 0, Change::Kind::Delete)); }),
              server::kRowChangedMessage);
    EXPECT_EQ(exec("UPDATE NM_DDHOD SET HOR_CONT = 1"), 1);
    db->commit();
    EXPECT_EQ(scalar("SELECT HOR_CONT FROM NM_DDHOD"), Value(1));
}

TEST_F(PostgresBackend, TransactionsCommitRollBackAndNeverReportAFailedOneAsDone) {
    db->beginTransaction();
    EXPECT_TRUE(db->inTransaction());
    exec("DELETE NM_DDHOD WHERE COD_ASIG = :a", {param("a", Value("FIS201"))});
    db->rollback();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(3));

    db->beginTransaction();
    exec("DELETE NM_DDHOD WHERE COD_ASIG = 'FIS201'");
    EXPECT_NE(refusal([&] { exec("INSERT INTO NM_CONTR (COD_EMPR) VALUES (1)"); }), "");
    EXPECT_EQ(refusal([&] { db->commit(); }),
              "La transacción no se confirmó porque una de sus operaciones falló; no se guardó "
              "nada de ella.");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(3));

    // Outside a transaction a duplicate key is a Spanish error naming the provider.
    const std::string duplicate = refusal(
        [&] { exec("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (1, 1001, '9')"); });
    EXPECT_NE(duplicate.find("ya existe un registro con la misma llave"), std::string::npos)
        << duplicate;
    EXPECT_NE(duplicate.find("(proveedor DtsPGeneral)"), std::string::npos) << duplicate;
}

TEST_F(PostgresBackend, ServerMethodsUseTheDatabaseServer) {
    const DateTime server = db->call("BuscarFechaServidor", {}).asDateTime();
    EXPECT_NEAR(server.days, DateTime::now().days, 1.0 / 24);  // same machine, any zone offset
    EXPECT_EQ(db->call("BuscarPathProgramaArreglo",
                       {Value("\"ZNmDcado\",\"ZOtro\""), Value("cred"), Value("A"), Value("U")}),
              Value("programas/ZNmDcado.so,\"\""));
    EXPECT_EQ(refusal([&] { db->call("NoExiste", {}); }),
              "El método 'NoExiste' no existe en el servidor de aplicaciones");
}

TEST_F(PostgresBackend, PreparedStatementsAreReusedPerConnection) {
    for (int i = 0; i < 20; ++i)
        db->open("DtsPBiEmple", "select nom_empl from bi_emple where cod_empl = :e",
                 {param("e", Value(1001.0 + i))});
    const auto prepared =
        query("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = :s",
              {param("s", Value("select nom_empl , zd_rowid from bi_emple where cod_empl = $1"))});
    EXPECT_EQ(prepared.rows[0][0], Value(1));
}

// Inside a transaction a change the server refuses undoes only itself (its savepoint goes in
// the change's own round trip): the changes before and after it commit.
TEST_F(PostgresBackend, InsideATransactionARefusedChangeUndoesOnlyItself) {
    const auto rs = db->open("DtsPNmDdhod", kLines, kLineParams);
    db->beginTransaction();
    Change before = lineChange(rs, 0, Change::Kind::Update);
    set(before, "INT_NOCT", Value(7));
    EXPECT_EQ(db->apply("DtsPNmDdhod", before).rowsAffected, 1);
    Change refused = lineChange(rs, 1, Change::Kind::Insert);
    set(refused, "COD_EMPL", Value());  // NOT NULL
    EXPECT_NE(refusal([&] { db->apply("DtsPNmDdhod", refused); }), "");
    EXPECT_TRUE(db->inTransaction());
    Change after = lineChange(rs, 2, Change::Kind::Update);
    set(after, "INT_NOCT", Value(8));
    EXPECT_EQ(db->apply("DtsPNmDdhod", after).rowsAffected, 1);
    db->commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(3));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE INT_NOCT IN (7, 8)"), Value(2));
}

TEST_F(PostgresBackend, NewRowsSentTogetherAreStoredInOrderOrNotAtAll) {
    zd::test::checkNewRowsSentTogether(*db);
}

// PostgreSQL's text cannot hold a NUL byte and libpq would cut the value at it: such a text
// is refused before anything is sent, so nothing shortened is stored or matched; bytea keeps
// every byte.
TEST_F(PostgresBackend, TextWithANulByteIsRefusedAndByteaKeepsItsBytes) {
    const std::string refused =
        "Error del servidor de aplicaciones: un texto contiene un carácter nulo, que la base de "
        "datos no admite (proveedor DtsPNmDdhod)";
    const std::string withNul("FIS\0X", 5);
    const auto rs = db->open("DtsPNmDdhod", kLines, kLineParams);

    Change update = lineChange(rs, 2, Change::Kind::Update);
    set(update, "COD_ASIG", Value(withNul));
    EXPECT_EQ(refusal([&] { db->apply("DtsPNmDdhod", update); }), refused);
    Change insert = lineChange(rs, 2, Change::Kind::Insert);
    set(insert, "COD_ASIG", Value(withNul));
    // Inside a transaction the refused save spoils nothing: the rest still commits.
    db->beginTransaction();
    EXPECT_EQ(refusal([&] { db->apply("DtsPNmDdhod", insert); }), refused);
    EXPECT_EQ(exec("UPDATE NM_DDHOD SET INT_NOCT = 6 WHERE COD_ASIG = 'FIS201'"), 1);
    db->commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_ASIG LIKE 'FIS%'"), Value(1));
    EXPECT_EQ(scalar("SELECT INT_NOCT FROM NM_DDHOD WHERE COD_ASIG = 'FIS201'"), Value(6));
    // Nor does a comparison quietly match the text before the NUL byte.
    const std::string key("FIS201\0MAT101", 13);
    EXPECT_NE(refusal([&] {
                  db->open("DtsPNmDdhod", "SELECT * FROM NM_DDHOD WHERE COD_ASIG = :a",
                           {param("a", Value(key))});
              }),
              "");

    const std::string logo("BM\0\xff\0\x01", 6);
    const auto company = db->open("DtsPGnEmpre", "SELECT * FROM GN_EMPRE", {});
    Change save = lineChange(company, 0, Change::Kind::Update);
    set(save, "BMP_REPO", Value(logo));
    EXPECT_EQ(db->apply("DtsPGnEmpre", save).rowsAffected, 1);
    EXPECT_EQ(scalar("SELECT BMP_REPO FROM GN_EMPRE"), Value(logo));
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM GN_EMPRE WHERE BMP_REPO = :b", {param("b", Value(logo))}),
        Value(1));
}

TEST_F(PostgresBackend, LoginIsTheDatabasesOwnAndAWrongPasswordIsRefused) {
    const std::string role = "zd_login_" + database->name();
    PgTestDatabase::admin("CREATE ROLE " + role + " LOGIN PASSWORD 'clave correcta'");
    PgTestDatabase::admin("GRANT ALL ON ALL TABLES IN SCHEMA public TO " + role);
    const std::string refused = refusal([&] { connect(role, "otra"); });
    EXPECT_NE(refused.find("el usuario o la contraseña no son válidos"), std::string::npos)
        << refused;
    EXPECT_EQ(refused.find("otra"), std::string::npos);  // the password is never shown
    auto connection = connect(role, "clave correcta");
    EXPECT_EQ(connection->open("DtsPGeneral", "SELECT current_user", {}).rows[0][0], Value(role));
    connection.reset();
    PgTestDatabase::admin("DROP OWNED BY " + role);
    PgTestDatabase::admin("DROP ROLE " + role);
}

}  // namespace
}  // namespace zd::test

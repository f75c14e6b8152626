/*
 * Gives every server test a database file of its own, filled with known rows, and reads results
 * back by column name. SetUp creates the schema, inserts the rows and only then connects, because
 * the rows need the tables. The rows go in through a plain SQLite handle, while query and scalar
 * use the Connection held in db, as a client would. TearDown drops that connection before it
 * deletes the folder. Tests count on the exact rows, so a change to the fixture text can break
 * expectations in other test files.
 */
#include "server_fixture.h"

#include <random>

#include <sqlite3.h>

#include "platform/core/datetime.h"
#include "platform/core/text.h"
#include "server/database_tools.h"

namespace zd::server::testing {

namespace {

// Two companies; teacher 1001 has contracts "9" and "10" (text order: "9" is the greater),
// teacher 1002 an active "10" and an inactive "9". The lines of 1001/"9" end on three dates.
std::string fixtureSql() {
    // Dates and times are written into the SQL as the plain numbers of DateTime's day count, the
    // same form that day() gives to the tests.
    const auto d = [](int y, int m, int dd) { return sqlNumber(day(y, m, dd)); };
    const auto t = [](int h, int m) { return sqlNumber(DateTime::fromTime(h, m, 0).days); };
    // Many of these INSERTs name no columns, so their values must follow the schema's column order
    // and number: SQLite refuses a row of ten values for a table of eleven columns. Rows of
    // NM_CONTR, for instance, carry ten values each.
    return "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
           " (1, 'Universidad de Prueba', '890100200', 169, 1),"
           " (2, 'Colegio de Prueba', '899123456', 169, 2);"
           "INSERT INTO GN_VEXOF VALUES ('Z0000072', 169, 2, 'S', 'C');"
           "INSERT INTO GN_WEBSE VALUES (1, 'D', ' http://127.0.0.1:18765/docentes ', "
           "'ActualizarContrato', 'clave');"
           "INSERT INTO BI_EMPLE VALUES (1, 1001, 'ANA MARÍA', 'GÓMEZ RESTREPO', 'D001', 'C'),"
           " (1, 1002, 'CARLOS', 'PÉREZ', 'D002', 'C'), (2, 2001, 'LUCÍA', 'MORA', 'C001', 'C');"
           "INSERT INTO BI_CARGO VALUES (1, 'DOC01', 'Docente de cátedra'), (2, 'DOC01', "
           "'Profesor');"
           "INSERT INTO GN_CCOST VALUES (1, 10, 'Facultad de Ingeniería'), (2, 20, 'Bachillerato');"
           "INSERT INTO NM_TNOMI VALUES (1, 1, 'Nómina docente');"
           "INSERT INTO NM_DCADO VALUES (1, 0, 'Sin categoría', 10000, 0, 0), (1, 3, 'Asociado', "
           "52000.5, 48000, 61000);"
           "INSERT INTO NM_DRDOC VALUES (1, 1001, '9', 3);"
           "INSERT INTO NM_DASIG VALUES (1, 'MAT101', 'Cálculo diferencial');"
           "INSERT INTO NM_CONCE VALUES (1, 120, 'Hora cátedra');"
           "INSERT INTO NM_CENDO VALUES (1, 'C01', 'Sede Centro');"
           "INSERT INTO NM_AREDO VALUES (1, 'A01', 'Ciencias básicas');"
           "INSERT INTO NM_DPTDO VALUES (1, 'A01', 'D01', 'Matemáticas');"
           "INSERT INTO GN_PPROG VALUES ('ZNmDcado', 'programas/ZNmDcado.so'), ('ZGnCcost', "
           "'programas/centros costo.so');"
           "INSERT INTO NM_CONTR VALUES"
           " (1, 1001, '9', 'DOC01', 10, 1, " +
           d(2024, 1, 15) + ", " + d(2024, 6, 30) +
           ", 'H', 'A'),"
           " (1, 1001, '10', 'DOC01', 10, 1, " +
           d(2024, 7, 1) + ", " + d(2024, 12, 15) +
           ", 'C', 'A'),"
           " (1, 1002, '10', 'DOC01', 10, 1, " +
           d(2024, 2, 1) + ", " + d(2024, 11, 30) +
           ", 'C', 'A'),"
           " (1, 1002, '9', 'DOC01', 10, 1, " +
           d(2023, 2, 1) + ", " + d(2023, 11, 30) +
           ", 'C', 'I');"
           "INSERT INTO NM_DHODO (ACT_USUA, ACT_ESTA, COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, "
           "COD_CCOS, COD_TNOM,"
           " FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, IND_ACTI, LIQ_NOVE, "
           "HOR_SALD) VALUES"
           " ('ADMIN', 'A', 1, 1001, '9', 'DOC01', 10, 1, " +
           d(2024, 1, 15) + ", '1', " + d(2024, 6, 30) +
           ", 3, 10, 2080020, 'A', 'S', 2);"
           "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HIN_DIUR, HFI_DIUR, "
           "INT_DIUR, HIN_NOCT,"
           " HFI_NOCT, INT_NOCT, COD_GRUP, COD_CCOS, DIA_SEMA, HOR_CONT, COD_SUBG, NUM_CICL, "
           "NOM_JORN, FEC_INIC, FEC_FINA) VALUES"
           " (1, 1001, '9', 'MAT101', " +
           t(7, 0) + ", " + t(9, 0) + ", 2, 0, 0, 0, 'G1', 10, '1', 4, '01', 'C1', 'D', " +
           d(2024, 1, 15) + ", " + d(2024, 5, 31) +
           "),"
           " (1, 1001, '9', 'MAT101', " +
           t(7, 0) + ", " + t(9, 0) + ", 2, 0, 0, 0, 'G1', 10, '3', 6, '01', 'C1', 'D', " +
           d(2024, 1, 15) + ", " + d(2024, 6, 28) +
           "),"
           " (1, 1001, '9', 'FIS201', 0, 0, 0, " +
           t(18, 0) + ", " + t(22, 30) + ", 4, 'G1', 10, '5', 3, '01', 'C1', 'N', " +
           d(2024, 2, 1) + ", " + d(2024, 6, 7) +
           "),"
           " (1, 1002, '10', 'MAT101', " +
           t(8, 0) + ", " + t(10, 0) + ", 2, 0, 0, 0, 'G2', 10, '2', 2, NULL, NULL, NULL, " +
           d(2024, 2, 1) + ", " + d(2024, 11, 30) + ");";
}

}  // namespace

// Goes through the same conversion as the fixture's own dates, so a test can compare the stored
// number for equality.
double day(int year, int month, int dayOfMonth) {
    return DateTime::fromDate(year, month, dayOfMonth).days;
}

void ServerTest::SetUp() {
    // Two random draws name the folder, so tests running at the same time do not meet in one file.
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("zd_server_test_" + std::to_string(random()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    path_ = folder_ / "docentes.db";
    // Must come before rawSql: its sqlite3_open would create a missing file without tables, and
    // every INSERT would then fail.
    createSchema(path_.string());
    rawSql(fixtureSql());
    db = connect();
}

void ServerTest::TearDown() {
    // The connection goes first, so that the file is no longer open when its folder is removed.
    db.reset();
    // With an error code, remove_all reports a failed deletion here instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

ResultSet ServerTest::query(const std::string& sql, const std::vector<Param>& params) {
    return db->open("DtsPGeneral", sql, params);
}

// Gives the first cell of the first row; a result without rows gives a default Value instead of an
// error.
Value ServerTest::scalar(const std::string& sql, const std::vector<Param>& params) {
    const ResultSet rs = query(sql, params);
    return rs.rows.empty() ? Value() : rs.rows[0][0];
}

// An ASSERT returns only from the function it stands in, so a failure here marks the test as
// failed but the caller goes on to its next line.
void ServerTest::rawSql(const std::string& sql) const {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path_.string().c_str(), &raw), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed; on success the pointer is null and
    // sqlite3_free does nothing. The result is asserted last, so the handle is closed even when
    // the SQL failed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The reference points into rs, so the result must outlive it. The first column whose name matches
// by sameText wins, and a row out of range throws through at().
const Value& cell(const ResultSet& rs, std::size_t row, const std::string& name) {
    for (std::size_t c = 0; c < rs.columns.size(); ++c)
        if (sameText(rs.columns[c].name, name)) return rs.rows.at(row).at(c);
    // A misspelt column stops the test with its name instead of comparing some default value.
    throw std::runtime_error("no column " + name);
}

// Same lookup as cell, but for the column's description, so it also works on a result without
// rows.
const Column& column(const ResultSet& rs, const std::string& name) {
    for (const auto& c : rs.columns)
        if (sameText(c.name, name)) return c;
    throw std::runtime_error("no column " + name);
}

}  // namespace zd::server::testing

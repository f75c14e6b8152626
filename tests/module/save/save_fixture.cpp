/*
 * Builds the small school database the save tests start from and gives them helpers to move
 * through it and inspect it. SetUp places the request log between the module and the real
 * connection, then inserts the reference rows and, after them, the headers and lines that use
 * them. The show and edit helpers work on the module's header set, while the stored ones query the
 * tables, so a test can compare what the user sees with what was saved. Many tests rely on the
 * exact rows and counts inserted here.
 */
#include "save_fixture.h"

#include <utility>

#include "platform/core/text.h"

namespace zd::test {

void SaveTest::SetUp() {
    ModuleHarnessOf::SetUp();
    if (IsSkipped()) return;  // PostgreSQL without its cluster
    // The log forwards to this connection without owning it, and needs it before the first
    // request, so it is set before the log is attached.
    requestLog.target = connection.get();
    DCOMCnction.attach(&requestLog);
    // Reference rows come first: the headers name their contracts, categories and tree nodes, and
    // the database writes a header's level codes from its node as the header is inserted.
    insertReferenceData();
    insertSchedules();
}

void SaveTest::configureAcademicService(const std::string& url, const std::string& service,
                                        const std::string& credential) {
    // Deleting first lets a test call this again to move to another address, leaving one row of
    // type D. The values are bound, so they need no quoting.
    exec("DELETE FROM GN_WEBSE WHERE COD_EMPR = 1 AND TIP_SERV = 'D'");
    exec("INSERT INTO GN_WEBSE VALUES (1, 'D', :URL, :SERV, :PEUR)",
         {{"URL", DataType::String, url},
          {"SERV", DataType::String, service},
          {"PEUR", DataType::String, credential}});
}

void SaveTest::removeAcademicService() {
    // Wider than the delete above: it takes the company's services of every type.
    exec("DELETE FROM GN_WEBSE WHERE COD_EMPR = 1");
}

void SaveTest::expireBeyondYear9999() {
    // Changes the expiry date in the contract row only; the header's own FEC_VENC keeps its value.
    exec("UPDATE NM_CONTR SET FEC_VENC = 3000000 WHERE COD_EMPL = 79123456 AND NRO_CONT = '9'");
}

// Numbers run from 1 to 3 and are not checked. Headers 1 and 2 are two contracts of the same
// teacher; 3 is contract 5, whose contract row has no entry date.
void SaveTest::showHeader(int number) {
    static const std::pair<double, const char*> headers[] = {
        {kTeacher, "9"}, {kTeacher, "10"}, {kNoEntryDate, "5"}};
    const auto& [teacher, contract] = headers[number - 1];
    showContract(teacher, contract);
}

int SaveTest::showContract(double teacher, const std::string& contract) {
    // A set that is already open is not read again, so a test that wants fresh rows closes it
    // first.
    if (!header().active()) header().open();
    // EXPECT does not stop the function: after a miss the test is marked failed, but the current
    // record number is still returned.
    EXPECT_TRUE(header().locate("COD_EMPL;NRO_CONT", {Value(teacher), Value(contract)}));
    return header().recNo();
}

// Leaves the header in editing, so the caller has to post or cancel.
void SaveTest::editHeader(int number) {
    showHeader(number);
    header().edit();
}

int SaveTest::storedLines(double teacher, const std::string& contract) {
    return static_cast<int>(
        scalar(
            "SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPR = 1 AND COD_EMPL = :E AND NRO_CONT = :C",
            {{"E", DataType::Float, teacher}, {"C", DataType::String, contract}})
            .asInteger());
}

// Counts the headers of all companies; the fixture starts with 3.
int SaveTest::storedHeaders() {
    return static_cast<int>(scalar("SELECT COUNT(*) FROM NM_DHODO").asInteger());
}

// The column name is joined into the SQL because a name cannot be bound, so it must be a real
// column. The result is null both for an empty column and for a header that no longer exists.
Value SaveTest::storedColumn(const std::string& column, double teacher,
                             const std::string& contract) {
    return scalar("SELECT " + column +
                      " FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL = :E AND NRO_CONT = :C",
                  {{"E", DataType::Float, teacher}, {"C", DataType::String, contract}});
}

void SaveTest::insertReferenceData() {
    const std::string enrolled = day(2024, 1, 15);
    const std::string expires = day(2024, 12, 15);
    // Several inserts give no column list, so their values must follow the column order of the
    // schema. The dates are spliced in as SQL text from day(), not bound.
    const std::vector<std::string> statements = {
        "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
        " (1, 'Colegio Mayor de Santa Lucía', '860012345', 169, 0)",
        "INSERT INTO BI_EMPLE VALUES (1, 79123456, 'ANA MARÍA', 'ROJAS PÉREZ', 'D0001', 'C'),"
        " (1, 41222333, 'MARTA', 'SUÁREZ', 'D0003', 'C')",
        "INSERT INTO NM_CONTR VALUES"
        " (1, 79123456, '9', 'DOC01', 10, 1, " +
            enrolled + ", " + expires +
            ", 'H', 'A'),"
            " (1, 79123456, '10', 'DOC01', 10, 1, " +
            enrolled + ", " + expires +
            ", 'M', 'A'),"
            " (1, 41222333, '5', 'DOC01', 10, 1, NULL, " +
            expires + ", 'C', 'A')",
        "INSERT INTO NM_DRDOC VALUES (1, 79123456, '9', 3), (1, 79123456, '10', 3),"
        " (1, 41222333, '5', 3)",
        "INSERT INTO BI_CARGO VALUES (1, 'DOC01', 'Docente de cátedra')",
        "INSERT INTO GN_CCOST VALUES (1, 10, 'Sede Norte')",
        "INSERT INTO NM_TNOMI VALUES (1, 1, 'Quincenal')",
        "INSERT INTO NM_DCADO (COD_EMPR, COD_CADO, NOM_CADO, VAL_CADO) VALUES"
        " (1, 0, 'Sin categoría', 0), (1, 3, 'Asistente', 21500)",
        "INSERT INTO NM_CENDO VALUES (1, 'C01', 'Centro Principal')",
        "INSERT INTO NM_AREDO VALUES (1, 'A01', 'Área de Ciencias Básicas')",
        "INSERT INTO NM_DPTDO VALUES (1, 'A01', 'D01', 'Departamento de Matemáticas')",
        "INSERT INTO GN_ARBOL VALUES (1, 1, 'BI', 'Organigrama', 'S', 0)",
        "INSERT INTO GN_NIVAR VALUES (1, 1, 101, NULL, 1, 1, 'Rectoría'),"
        " (1, 1, 102, 101, 2, 10, 'Facultad de Ciencias')",
    };
    for (const std::string& statement : statements) exec(statement);
}

void SaveTest::insertSchedules() {
    const std::string stamped = day(2024, 2, 1);
    const std::string reentry = day(2024, 1, 15);
    const std::string expires = day(2024, 12, 15);
    // The values must keep the order of the column list in the insert below. The teacher is
    // spliced in as a bare number, the contract and centre between quotes.
    auto headerRow = [&](const std::string& teacher, const std::string& contract,
                         const std::string& centre) {
        return "(1, " + teacher + ", '" + contract + "', 'ADMIN', " + stamped +
               ", 'A', 'DOC01', 10, 1, " + reentry + ", '1', " + expires +
               ", 3, 0, 0, 'A', 1, 'BI', 102, 'S', '" + centre + "', 'A01', 'D01')";
    };
    // Only header 1 gets the centre with a trailing space, "C01 ", which lets the tests see
    // whether that blank survives into the stored row and the message.
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, ACT_USUA, ACT_HORA, ACT_ESTA,"
        " COD_CARG, COD_CCOS, COD_TNOM, FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA,"
        " SUE_BASI, IND_ACTI, COD_ARBO, IDE_ARBO, RMT_NIVE, LIQ_NOVE, COD_CENT, COD_AREA,"
        " COD_DPTO) VALUES " +
        headerRow("79123456", "9", "C01 ") + ", " + headerRow("79123456", "10", "C01") + ", " +
        headerRow("41222333", "5", "C01"));
    auto line = [&](const std::string& teacher, const std::string& contract, int dayOfWeek) {
        return "(1, " + teacher + ", '" + contract + "', 'ADMIN', " + stamped + ", 'A', '" +
               std::to_string(dayOfWeek) + "', 2)";
    };
    // Header 1 gets 5 lines, for days 1 to 5, header 2 gets 2, and header 3 none. The tests count
    // on these numbers.
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, ACT_USUA, ACT_HORA, ACT_ESTA,"
        " DIA_SEMA, HOR_CONT) VALUES " +
        line("79123456", "9", 1) + ", " + line("79123456", "9", 2) + ", " +
        line("79123456", "9", 3) + ", " + line("79123456", "9", 4) + ", " +
        line("79123456", "9", 5) + ", " + line("79123456", "10", 1) + ", " +
        line("79123456", "10", 2));
}

}  // namespace zd::test

/*
 * Fills the harness's database with one company, two teachers with a contract and a schedule
 * header each, the reference names those rows point to, and two lines for the first teacher. The
 * rows go in as plain SQL before the company list is opened on them, and the logo follows through
 * that list as an ordinary edit. A test then calls openHeader to choose the current teacher,
 * prepares a report, and flattens its pages with printedTexts to compare what was printed.
 */
#include "report_fixture.h"

#include "platform/report/prepared_report.h"
#include "platform/widgets/qt_app.h"

namespace zd::test {

void ReportTest::SetUp() {
    zd::testing::qtApp();  // fonts and painting need the application
    ModuleHarnessOf::SetUp();
    // A skip returns only from the function that raised it, so this SetUp, and each one derived
    // from it, has to ask again before touching the database.
    if (IsSkipped()) return;  // PostgreSQL without its cluster
    const std::string enrolled = day(2024, 1, 15), expires = day(2024, 12, 15);
    const std::string academic = sqlNumber(kAcademic), noLines = sqlNumber(kNoLines);
    const std::vector<std::string> statements = {
        "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
        " (1, 'Colegio Mayor de Santa Lucía', '860012345', 169, 0)",
        "INSERT INTO BI_EMPLE VALUES (1, " + academic +
            ", 'JORGE ENRIQUE ', 'PARRA DÍAZ', 'D0010', 'C'),"
            " (1, " +
            noLines + ", 'ROSA ELENA', 'CASTRO MEJÍA', 'D0011', 'C')",
        "INSERT INTO NM_CONTR VALUES"
        " (1, " +
            academic + ", '7', 'DOC01', 10, 1, " + enrolled + ", " + expires +
            ", 'H', 'A'),"
            " (1, " +
            noLines + ", '5', 'DOC01', 10, 1, " + enrolled + ", NULL, 'H', 'A')",
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM,"
        " FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, IND_ACTI, LIQ_NOVE) VALUES"
        " (1, " +
            academic + ", '7', 'DOC01', 10, 1, " + enrolled + ", '1', " + expires +
            ", 3, 4, 1250000.5, 'A', 'S'),"
            " (1, " +
            noLines + ", '5', 'DOC01', 10, 1, " + enrolled + ", '2', NULL, 3, 0, 0, 'X', 'S')",
        "INSERT INTO BI_CARGO VALUES (1, 'DOC01', 'Docente de cátedra')",
        "INSERT INTO NM_TNOMI VALUES (1, 1, 'Quincenal')",
        "INSERT INTO GN_CCOST VALUES (1, 10, 'Sede Norte')",
        "INSERT INTO NM_DASIG VALUES (1, 'MAT101', 'Cálculo diferencial'), (1, 'FIS101', 'Física "
        "mecánica')",
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, COD_SUBG, DIA_SEMA, "
        "INT_DIUR)"
        " VALUES (1, " +
            academic +
            ", '7', 'MAT101', NULL, '1', 2),"
            " (1, " +
            academic + ", '7', 'FIS101', '01', '9', 2)",
    };
    for (const std::string& statement : statements) exec(statement);
    // The INSERT above leaves BMP_REPO out; it is selected here so that the edit below has a field
    // to put the picture in.
    CdsGnEmpre.setCommandText(
        "SELECT COD_EMPR, NOM_EMPR, NIT_EMPR, BMP_REPO FROM GN_EMPRE ORDER BY COD_EMPR");
    CdsGnEmpre.open();
    // Saved as a client would save it, so that it is stored as bytes on either backend.
    CdsGnEmpre.edit();
    CdsGnEmpre.setFieldValue("BMP_REPO", Value(logo));
    CdsGnEmpre.post();
}

// Opens the set only when it is closed, so a second call in one test just moves the cursor.
// COD_EMPL alone finds the row because each teacher has a single header here.
void ReportTest::openHeader(double teacher) {
    if (!dm->QryDiZoduv.active()) dm->QryDiZoduv.open();
    ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL", {teacher}));
}

// Empty texts are kept, because callers take the element right after a label as its value; items
// of other kinds, such as the logo, are left out.
std::vector<std::string> ReportTest::printedTexts(const report::PreparedReport& report) {
    std::vector<std::string> texts;
    for (const report::PreparedPage& page : report.pages)
        for (const report::PreparedItem& item : page.items)
            if (item.kind == report::PreparedItem::Kind::Text) texts.push_back(item.text);
    return texts;
}

}  // namespace zd::test

/*
 * Puts a fixed set of companies, teachers, contracts and headers into the test database and gives
 * tests two ways to work on it. insertLine, headerColumn and contractExpiry go by SQL to the
 * stored rows, while openHeader and appendLine drive the module's own data sets. SetUp has to run
 * first, since it places the request log in the module's connection and stores the rows that
 * openHeader locates. Comparing the two sides shows what the module really saved.
 */
#include "lines_fixture.h"

#include "platform/core/text.h"

namespace zd::test {

// insertReferenceData stores this date in contracts 7, 8 and 2 and in all four header rows, that
// of contract 5 included, although contract 5 itself has a null expiry.
const DateTime LinesTest::kExpiry = DateTime::fromDate(2024, 12, 15);

void LinesTest::SetUp() {
    ModuleHarnessOf::SetUp();
    // A skip raised in the base SetUp only returns from that function, so the test has to be
    // checked here before the connection is used.
    if (IsSkipped()) return;  // PostgreSQL without its cluster
    // The log gets its target before it is attached, so no module request can arrive while it has
    // nowhere to pass it on.
    counting.target = connection.get();
    DCOMCnction.attach(&counting);
    // A shared database gets no rows from here.
    if (!sharedDatabase()) insertReferenceData();
}

// A failed ASSERT leaves only this helper, and the calling test goes on. A header set that is
// already open is not read again, so a test that changed headers by SQL closes the set first.
void LinesTest::openHeader(double teacher, const std::string& contract) {
    if (!header().active()) header().open();
    ASSERT_TRUE(header().locate("COD_EMPL;NRO_CONT", {teacher, contract}));
    ASSERT_TRUE(lines().active());
}

// Writes to NM_DDHOD alone, past the module's rules: the header's HOR_SEMA and SUE_BASI stay as
// they were, and a test that needs them in step updates them itself. The hour ranges stay unset;
// only the intensities are given.
void LinesTest::insertLine(double teacher, const std::string& contract, int dayHours,
                           int nightHours, const Value& lastDate, const std::string& subject) {
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, INT_DIUR, INT_NOCT,"
        " DIA_SEMA, FEC_FINA) VALUES (1, :T, :C, :S, :D, :N, '1', :F)",
        {{"T", DataType::Float, teacher},
         {"C", DataType::FixedString, contract},
         {"S", DataType::FixedString, subject},
         {"D", DataType::SmallInt, dayHours},
         {"N", DataType::SmallInt, nightHours},
         {"F", DataType::DateTime, lastDate}});
}

// Leaves the line unposted, so the caller decides when to save. Only the ranges are set, not the
// intensities: appendLine(3, 1) gives 07:00 to 10:00 and 18:00 to 19:00. More than 5 night hours
// would ask for hour 24 or later.
void LinesTest::appendLine(int dayHours, int nightHours, const Value& lastDate) {
    lines().append();
    lines().setFieldValue("DIA_SEMA", "2");
    if (dayHours > 0) {
        lines().setFieldValue("HIN_DIUR", time(7, 0));
        lines().setFieldValue("HFI_DIUR", time(7 + dayHours, 0));
    }
    if (nightHours > 0) {
        lines().setFieldValue("HIN_NOCT", time(18, 0));
        lines().setFieldValue("HFI_NOCT", time(18 + nightHours, 0));
    }
    if (!lastDate.isNull()) lines().setFieldValue("FEC_FINA", lastDate);
}

// The column name is joined into the SQL text because a parameter can stand only for a value.
// Edits not yet saved do not show here.
Value LinesTest::headerColumn(double teacher, const std::string& contract,
                              const std::string& column) {
    return scalar("SELECT " + column +
                      " FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL = :T"
                      " AND NRO_CONT = :C",
                  {{"T", DataType::Float, teacher}, {"C", DataType::FixedString, contract}});
}

Value LinesTest::contractExpiry(double teacher, const std::string& contract) {
    return scalar(
        "SELECT FEC_VENC FROM NM_CONTR WHERE COD_EMPR = 1 AND COD_EMPL = :T"
        " AND NRO_CONT = :C",
        {{"T", DataType::Float, teacher}, {"C", DataType::FixedString, contract}});
}

std::vector<std::string> LinesTest::questions() const {
    std::vector<std::string> asked;
    // The prefix is nine characters long, so "confirm: X" is returned as "X"; dialogs of other
    // kinds are left out.
    for (const std::string& shown : dialogs.shown)
        if (shown.rfind("confirm: ", 0) == 0) asked.push_back(shown.substr(9));
    return asked;
}

void LinesTest::insertReferenceData() {
    // Dates as parameters, so that every backend stores them as its dates.
    const std::string enrolled = ":ENROLLED", expires = ":EXPIRES";
    const std::string teacher = sqlNumber(kTeacher), other = sqlNumber(kOtherTeacher);
    // The values follow the column list of the NM_DHODO insert below: the category lands in
    // COD_CADO and the two zeros in HOR_SEMA and SUE_BASI.
    auto headerRow = [&](const std::string& who, const std::string& contract, int category) {
        return "(1, " + who + ", '" + contract + "', 'DOC01', 10, 1, " + enrolled + ", '1', " +
               expires + ", " + std::to_string(category) + ", 0, 0, 'A', 'S')";
    };
    // Inserts without a column list depend on the column order of their tables, so a change of
    // schema has to be followed here.
    const std::vector<std::string> statements = {
        "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR, NIT_EMPR, PAI_EMPR, COD_VEFL) VALUES"
        " (1, 'Colegio Mayor de Santa Lucía', '860012345', 169, 0),"
        " (2, 'Instituto Técnico del Valle', '899123456', 169, 0)",
        "INSERT INTO BI_EMPLE VALUES (1, " + teacher +
            ", 'JORGE ENRIQUE', 'PARRA DÍAZ', 'D0010', 'C'),"
            " (1, " +
            other + ", 'ROSA ELENA', 'CASTRO MEJÍA', 'D0011', 'C')",
        "INSERT INTO NM_CONTR VALUES"
        " (1, " +
            teacher + ", '7', 'DOC01', 10, 1, " + enrolled + ", " + expires +
            ", 'H', 'A'),"
            " (1, " +
            teacher + ", '8', 'DOC01', 10, 1, " + enrolled + ", " + expires +
            ", 'H', 'A'),"
            " (1, " +
            other + ", '2', 'DOC01', 10, 1, " + enrolled + ", " + expires +
            ", 'H', 'I'),"
            " (1, " +
            other + ", '5', 'DOC01', 10, 1, " + enrolled + ", NULL, 'H', 'A')",
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM,"
        " FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, IND_ACTI, LIQ_NOVE) VALUES " +
            headerRow(teacher, "7", 3) + ", " + headerRow(teacher, "8", 6) + ", " +
            headerRow(other, "2", 3) + ", " + headerRow(other, "5", 3),
        "INSERT INTO BI_CARGO VALUES (1, 'DOC01', 'Docente de cátedra')",
        "INSERT INTO NM_TNOMI VALUES (1, 1, 'Quincenal')",
        "INSERT INTO NM_DCADO (COD_EMPR, COD_CADO, NOM_CADO, VAL_CADO) VALUES"
        " (1, 3, 'Asistente', " +
            sqlNumber(kCategoryValue) + "), (1, 6, 'Sin valor', NULL)",
        "INSERT INTO NM_CONCE VALUES (1, 5, 'Horas de examen'), (1, 7, 'Horas cátedra'),"
        " (2, 9, 'Bonificación especial')",
        "INSERT INTO GN_CCOST VALUES (1, 10, 'Sede Norte'), (2, 30, 'Sede Sur')",
        "INSERT INTO NM_DASIG VALUES (1, 'MAT101', 'Cálculo diferencial'),"
        " (1, 'FIS101', 'Física mecánica')",
    };
    // Each statement receives both dates, even one that names neither placeholder.
    const std::vector<server::Param> dates = {{"ENROLLED", DataType::DateTime, date(2024, 1, 15)},
                                              {"EXPIRES", DataType::DateTime, kExpiry}};
    for (const std::string& statement : statements) exec(statement, dates);
}

}  // namespace zd::test

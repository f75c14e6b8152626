// Lines to a spreadsheet and back: the layout written, the same checks as typing on the way
// in, and a sheet refused whole with the row and column of every fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "lines_fixture.h"
#include "module/lines/lines_csv.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

// Runs the spreadsheet export and import against a test database and compares the text written,
// the rows stored and the refusals returned. Each test opens a header before calling either one,
// since imported lines join the header that is current. An import reports the number of rows saved
// and a list of refusals, while a No to its clash question surfaces as an Abort exception. The
// scripted dialogs must therefore hold their answers before the import starts.
const std::vector<std::string> kColumns = {
    "DIA_SEMA", "COD_ASIG", "DtfNmbAsignatura", "HOR_CONT", "HIN_DIUR", "HFI_DIUR", "INT_DIUR",
    "HIN_NOCT", "HFI_NOCT", "INT_NOCT",         "FEC_FINA", "COD_FRAN", "POR_CENT"};

// The titles stand in the order of kColumns, thirteen in all, so a column added or moved there
// must change here too. A full row needs twelve semicolons.
const std::string kHeading =
    "Día Semana;Asignatura;Nombre Asignatura;Horas Contratadas;Hora Inicio Diurna;Hora Final "
    "Diurna;Intensidad Diurna;Hora Inicio Nocturna;Hora Final Nocturna;Intensidad "
    "Nocturna;Fecha Final;Estado Registro;Porcentaje\r\n";

class LinesCsvTest : public LinesTest {
protected:
    // Adds the UTF-8 byte order mark and the full heading, which makes the heading row 1 and the
    // first row passed in row 2 in every refusal.
    module::BatchOutcome import(const std::string& rows) {
        return module::importLinesCsv(*dm, "\xEF\xBB\xBF" + kHeading + rows, kColumns);
    }
    // Counts the whole table, so lines a test inserted under another contract are included.
    int storedLines() {
        return static_cast<int>(scalar("SELECT COUNT(*) FROM NM_DDHOD").asInteger());
    }
};

// Day 2 becomes Martes, 37.5 gets a decimal comma and the state code gains its description.
// HOR_CONT is never set, which gives the empty field after the subject's name.
TEST_F(LinesCsvTest, WritesTheGridsTitlesAndTheSpreadsheetForms) {
    openHeader(kTeacher, "7");
    appendLine(2, 3, date(2024, 12, 15));
    lines().setFieldValue("COD_ASIG", "MAT101");
    lines().setFieldValue("COD_FRAN", "A");
    lines().setFieldValue("POR_CENT", 37.5);
    lines().post();
    const std::string text = module::exportLinesCsv(*dm, kColumns, false);
    EXPECT_EQ(text,
              "\xEF\xBB\xBF" + kHeading +
                  "Martes;MAT101;Cálculo diferencial;;07:00;09:00;2;18:00;21:00;3;15/12/2024;A - "
                  "Activo;37,5\r\n");
}

TEST_F(LinesCsvTest, TheCompanysExportHoldsEveryHeadersLines) {
    insertLine(kTeacher, "7", 3, 0, Value(), "MAT101");
    insertLine(kTeacher, "8", 2, 0, Value(), "FIS101");
    insertLine(kOtherTeacher, "5", 1, 0, Value(), "FIS101");
    openHeader(kTeacher, "8");
    // Contract 8 is current here, so finding contract 7's MAT101 line proves the export went
    // beyond the open header; contract 8 must still be current afterwards.
    const std::string all = module::exportLinesCsv(*dm, {"COD_ASIG", "INT_DIUR"}, true);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4);  // the heading and three lines
    EXPECT_NE(all.find("MAT101;3\r\n"), std::string::npos);
    EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "8");
    // The mark stays in a literal of its own: joined to the title, the A of Asignatura would be
    // read as another hex digit of the last escape.
    EXPECT_EQ(module::exportLinesCsv(*dm, {"COD_ASIG", "INT_DIUR"}, false),
              "\xEF\xBB\xBF"
              "Asignatura;Intensidad Diurna\r\nFIS101;2\r\n");
    lines().edit();
    EXPECT_EQ(refusal([&] { module::exportLinesCsv(*dm, {"COD_ASIG"}, true); }),
              "Guarde o cancele el horario antes de exportar los de toda la empresa.");
}

TEST_F(LinesCsvTest, ImportsEveryRowThroughTheTypedChecksInOneGo) {
    openHeader(kTeacher, "7");
    // The single Yes is for the change of the contract's expiry date.
    dialogs.answers = {true};
    // The first row's typed name and its intensity of 99 are not kept: 07:00 to 10:00 stores 3.
    // The second gives its day as a number, and the blank last row is neither saved nor refused.
    const module::BatchOutcome outcome = import(
        "Lunes;MAT101;ignorado;4;07:00;10:00;99;;;;20/06/2025;I - Inactivo;50,5\r\n"
        "3;FIS101;;2;;;;18:30;20:30;;20/06/2025;;\r\n"
        ";;;;;;;;;;;;\r\n");  // a blank row at the end
    ASSERT_TRUE(outcome.refusals.empty()) << module::refusalsText(outcome.refusals);
    EXPECT_EQ(outcome.saved, 2);
    const server::ResultSet rows = connection->open(
        "DtsPGeneral",
        "SELECT DIA_SEMA, COD_ASIG, HOR_CONT, INT_DIUR, INT_NOCT, FEC_FINA, COD_FRAN, POR_CENT "
        "FROM NM_DDHOD ORDER BY DIA_SEMA",
        {});
    ASSERT_EQ(rows.rows.size(), 2u);
    std::vector<std::string> first;
    for (const Value& v : rows.rows[0]) first.push_back(trim(v.asString()));
    EXPECT_EQ(first, (std::vector<std::string>{"1", "MAT101", "4", "3", "0",
                                               Value(date(2025, 6, 20)).asString(), "I",
                                               Value(50.5).asString()}));
    EXPECT_EQ(trim(rows.rows[1][0].asString()), "3");
    EXPECT_EQ(rows.rows[1][4].asInteger(), 2);  // the intensity the hour check computed
    // The effects of a line save, once: weekly hours, base salary and expiry.
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(5));
    // Five hours are 3 by day from the first row plus 2 by night from the second, 18:30 to 20:30.
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 5 * 4));
    // Both rows carry the same final date, yet the expiry is asked about once for the sheet.
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2025, 6, 20)));
}

TEST_F(LinesCsvTest, AFaultySheetIsRefusedWholeWithRowColumnAndMessage) {
    struct Case {
        const char* what;
        std::string rows;
        std::vector<module::LineRefusal> refusals;
    };
    // A valid row goes with every fault, so a partial import would show up as a stored line.
    const std::string good = "Lunes;MAT101;;4;07:00;09:00;;;;;;;\r\n";
    // A quoting fault names its column by position, a wrong column count names none, and the
    // others use the title. The last case expects both faults of one row, so checking must not
    // stop at the first.
    const std::vector<Case> cases = {
        {"bad quoting", good + "Lunes;\"MAT101;;4\r\n", {{3, "2", "comillas sin cerrar"}}},
        {"column count",
         good + "Lunes;MAT101\r\n",
         {{3, "", "La fila tiene 2 columnas y el encabezado 13."}}},
        {"bad day",
         good + "Lunez;MAT101;;;;;;;;;;;\r\n",
         {{3, "Día Semana", "El Dato [Lunez] ... No Corresponde a un Día de la Semana."}}},
        {"bad hour",
         good + "Lunes;MAT101;;;25:00;;;;;;;;\r\n",
         {{3, "Hora Inicio Diurna", "'25:00' no es una hora válida"}}},
        {"night hour by day",
         "Lunes;MAT101;;;19:00;;;;;;;;\r\n" + good,
         {{2, "Hora Inicio Diurna", "Esta Hora [19:00:00] ... Corresponde a Horario Nocturno."}}},
        {"bad date and number",
         good + "Lunes;;;;;;;;;;31/02/2025;;1.5x\r\n",
         {{3, "Fecha Final", "'31/02/2025' no es una fecha válida"},
          {3, "Porcentaje", "'1.5x' no es un número válido para el campo 'Porcentaje'"}}},
    };
    openHeader(kTeacher, "7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const module::BatchOutcome outcome = import(c.rows);
        EXPECT_EQ(outcome.saved, 0);
        // Stops the test on a different count, since the loop below indexes both lists together.
        ASSERT_EQ(outcome.refusals.size(), c.refusals.size())
            << module::refusalsText(outcome.refusals);
        for (std::size_t i = 0; i < c.refusals.size(); ++i) {
            EXPECT_EQ(outcome.refusals[i].row, c.refusals[i].row);
            EXPECT_EQ(outcome.refusals[i].column, c.refusals[i].column);
            EXPECT_EQ(outcome.refusals[i].message, c.refusals[i].message);
        }
        EXPECT_EQ(storedLines(), 0);
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
    }
    // Calls the import directly because import() would put the valid heading first.
    const module::BatchOutcome unknown =
        module::importLinesCsv(*dm, "Día Semana;Color\r\nLunes;rojo\r\n", kColumns);
    ASSERT_EQ(unknown.refusals.size(), 1u);
    EXPECT_EQ(unknown.refusals[0].column, "Color");
    EXPECT_EQ(unknown.refusals[0].message, "Columna desconocida.");
}

// Rows that clash with a stored line of another contract and with each other: one question
// for the whole sheet, before anything is sent; No imports nothing.
TEST_F(LinesCsvTest, ClashingRowsAreAskedAboutOnceAndNoImportsNothing) {
    insertLine(kTeacher, "8", 3, 0);  // Monday, contract 8: no hours, no clash
    // Now 07:00 to 10:00 on Monday, which encloses the 08:00 to 09:00 of the imported rows.
    exec("UPDATE NM_DDHOD SET HIN_DIUR = :S, HFI_DIUR = :E",
         {{"S", DataType::DateTime, time(7, 0)}, {"E", DataType::DateTime, time(10, 0)}});
    openHeader(kTeacher, "7");
    const std::string rows = "Lunes;MAT101;;;08:00;09:00;;;;;;;\r\n";
    // Taken after the header is opened, so that the final loop looks only at requests made by the
    // import.
    const int sent = static_cast<int>(counting.requests.size());
    dialogs.answers = {false};
    EXPECT_THROW(import(rows + rows + rows), Abort);
    ASSERT_EQ(questions().size(), 1u);
    const std::string question = questions()[0];
    // Three rows against the stored line give 3 clashes, and the pairs 2-3, 2-4 and 3-4 among
    // themselves give 3 more.
    EXPECT_TRUE(question.starts_with("Hay 6 cruces con otras líneas del mismo docente:"))
        << question;
    EXPECT_NE(question.find("\n- Fila 2, Lunes de 08:00 a 09:00: con Contrato 8, MAT101 "),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("\n- Fila 4, Lunes de 08:00 a 09:00: con la fila 3 (Contrato 7, "),
              std::string::npos)
        << question;
    EXPECT_EQ(storedLines(), 1);
    EXPECT_FALSE(connection->inTransaction());
    // The import may read to find clashes; only a request marked as applied fails the test.
    for (std::size_t i = static_cast<std::size_t>(sent); i < counting.requests.size(); ++i)
        EXPECT_FALSE(counting.requests[i].applied) << counting.requests[i].sql;
}

}  // namespace
}  // namespace zd::test

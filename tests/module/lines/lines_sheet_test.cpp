// The lines as a sheet and back, through CSV: what spreadsheet programs write back is read,
// bad values are refused with their row, column and limit and nothing is stored, texts that
// would pass for formulas come back exactly, a company's sheet goes back onto each header in
// one transaction, and a batch reads the reference tables once.
#include <gtest/gtest.h>

#include <algorithm>

#include "lines_fixture.h"
#include "module/lines/lines_csv.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

// Sheets go in through importLinesCsv, or out and in again, and these helpers then read NM_DDHOD
// with SQL of their own. What a test compares is therefore what reached the table, not what the
// open data set still holds.
class LinesSheetTest : public LinesTest {
protected:
    // `where` is pasted into the SQL as it stands, so a text value needs its own quotes, as in
    // "NRO_CONT = '8'". The default condition is true of every row and counts the whole table,
    // across headers.
    int storedLines(const std::string& where = "1 = 1") {
        return static_cast<int>(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE " + where).asInteger());
    }
    // The stored values of `columns` of the lines of teacher/contract, by day, trimmed.
    std::vector<std::vector<std::string>> stored(double teacher, const std::string& contract,
                                                 const std::string& columns) {
        // Sorting by day and then group gives the expected lists a fixed order. Two lines equal in
        // both have no defined order, so a test that compares several rows must give them
        // different days or groups.
        const server::ResultSet rows = connection->open(
            "DtsPGeneral",
            "SELECT " + columns +
                " FROM NM_DDHOD WHERE COD_EMPL = :T AND NRO_CONT = :C ORDER BY DIA_SEMA, COD_GRUP",
            {{"T", DataType::Float, teacher}, {"C", DataType::FixedString, contract}});
        std::vector<std::vector<std::string>> out;
        for (const auto& row : rows.rows) {
            std::vector<std::string> values;
            // Only the right side is trimmed, so a leading tab or apostrophe stays visible to the
            // comparison.
            for (const Value& v : row) values.push_back(trimRight(v.asString()));
            out.push_back(values);
        }
        return out;
    }
    // Goes through the same Value conversion as stored(), so an expected date has the same text
    // form as the one read back.
    static std::string text(const DateTime& value) { return Value(value).asString(); }
};

TEST_F(LinesSheetTest, ReadsWhatSpreadsheetProgramsWriteBack) {
    // `day` is the stored day number as text. `dayHours` is the whole hours between the two times,
    // so 07:00 to 09:30 expects 2.
    struct Case {
        const char* what;
        std::string sheet;
        std::string day;
        int dayHours;
        DateTime lastDate;
        double percent;
    };
    const std::string heading[] = {"Día Semana", "Hora Inicio Diurna", "Hora Final Diurna",
                                   "Fecha Final", "Porcentaje"};
    // Builds a heading row and one data row, with `prefix` once at the very start and `end` after
    // both. Cells are joined as given, so one that contains the separator must bring its own
    // quotes, as "50,25" does in the comma case.
    auto sheet = [&](const char* prefix, char separator, const char* end,
                     const std::vector<std::string>& cells) {
        std::string out = prefix;
        // The null pointer stands for the data row: the first pass writes the headings and the
        // second takes `cells`, which must hold five entries.
        for (const auto* row : {&heading[0], static_cast<const std::string*>(nullptr)}) {
            for (std::size_t i = 0; i < 5; ++i)
                out += (i ? std::string(1, separator) : "") + (row ? row[i] : cells[i]);
            out += end;
        }
        return out;
    };
    // Dates are read day first, so 1/2/99 is the first of February. Two-digit years fall in either
    // century: 99 becomes 1999 and 26 becomes 2026.
    const std::vector<Case> cases = {
        {"as written: BOM, ';', CRLF",
         sheet("\xEF\xBB\xBF", ';', "\r\n", {"Lunes", "07:00", "09:00", "26/01/2026", "37,5"}), "1",
         2, date(2026, 1, 26), 37.5},
        {"a Spanish LibreOffice: seconds, two-digit year, accents, LF, no BOM",
         sheet("", ';', "\n", {"Miércoles", "07:00:00", "09:30:00", "26/01/26", "37,5"}), "3", 2,
         date(2026, 1, 26), 37.5},
        {"',' separator, quoted decimal comma, upper case without accents",
         sheet("", ',', "\r\n", {"MIERCOLES", "7:00", "10:00", "1/2/99", "\"50,25\""}), "3", 3,
         date(1999, 2, 1), 50.25},
        {"decimal point, lower case with accent, the list text",
         sheet("", ';', "\n", {"6 - sábado", "06:00:00", "07:00:00", "15/12/2024", "1.5"}), "6", 1,
         date(2024, 12, 15), 1.5},
    };
    openHeader(kTeacher, "7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This delete goes past the open data set, so the lines are closed and opened again.
        // Otherwise a case would start with the line of the case before.
        exec("DELETE FROM NM_DDHOD");
        lines().close();
        lines().open();
        dialogs.answers = {false};  // the expiry question
        const module::BatchOutcome outcome = module::importLinesCsv(
            *dm, c.sheet, {"DIA_SEMA", "HIN_DIUR", "HFI_DIUR", "FEC_FINA", "POR_CENT"});
        ASSERT_TRUE(outcome.refusals.empty()) << module::refusalsText(outcome.refusals);
        // INT_DIUR is not a column of the sheet: it has to follow from the two times, as 7:00 to
        // 10:00 gives 3. The single inner list also demands that exactly one line was stored.
        EXPECT_EQ(stored(kTeacher, "7", "DIA_SEMA, INT_DIUR, FEC_FINA, POR_CENT"),
                  (std::vector<std::vector<std::string>>{{c.day, std::to_string(c.dayHours),
                                                          text(c.lastDate),
                                                          Value(c.percent).asString()}}));
    }
}

TEST_F(LinesSheetTest, BadValuesAreRefusedWithRowColumnAndLimitAndNothingIsStored) {
    // Each case spoils one cell of an otherwise acceptable row, so the refusal can be pinned down
    // to its row, column and full message.
    struct Case {
        const char* what;
        std::string cells;  // Grupo;Tipo Asignatura;SubGrupo;Horas Contratadas;Estado Registro
        module::LineRefusal refusal;
    };
    // One more than the 90 characters that the column admits.
    const std::string longText(91, 'x');
    // The NUL case passes its length, 7, because a plain literal would end at the NUL and leave
    // only "G". Its literal is split because "\01" would be read as a single octal escape. Every
    // refusal names row 2, since the heading counts as row 1, and positions within a value also
    // count from 1.
    const std::vector<Case> cases = {
        {"a NUL byte",
         std::string("G\0"
                     "1;;;;",
                     7),
         {2, "Grupo",
          "El valor tiene un carácter de control (código 0) en la posición 2; solo se admite el "
          "tabulador."}},
        {"another control character",
         "G1;a\x01;;;",
         {2, "Tipo Asignatura",
          "El valor tiene un carácter de control (código 1) en la posición 2; solo se admite el "
          "tabulador."}},
        {"one character over its column",
         "G1;" + longText + ";;;",
         {2, "Tipo Asignatura", "El valor tiene 91 caracteres y la columna admite 90."}},
        {"a subgroup of three",
         "G1;;001;;",
         {2, "SubGrupo", "El valor tiene 3 caracteres y la columna admite 2."}},
        {"beyond a small integer",
         "G1;;;40000;",
         {2, "Horas Contratadas",
          "El valor 40000 está fuera del rango permitido (-32768 a 32767)"}},
        {"not whole",
         "G1;;;4,5;",
         {2, "Horas Contratadas",
          "'4,5' no es un número entero válido para el campo 'Horas Contratadas'"}},
        {"a state of no meaning",
         "G1;;;;Activo",
         {2, "Estado Registro",
          "El Estado Registro [Activo] ... no es \"A - Activo\" ni \"I - Inactivo\"."}},
    };
    openHeader(kTeacher, "7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const module::BatchOutcome outcome = module::importLinesCsv(
            *dm,
            "Grupo;Tipo Asignatura;SubGrupo;Horas Contratadas;Estado Registro\r\n" + c.cells +
                "\r\n",
            {"COD_GRUP", "PRO_ACAD", "COD_SUBG", "HOR_CONT", "COD_FRAN"});
        // Exactly one refusal: a bad cell must not be reported a second time by a later check.
        ASSERT_EQ(outcome.refusals.size(), 1u) << module::refusalsText(outcome.refusals);
        EXPECT_EQ(outcome.refusals[0].row, c.refusal.row);
        EXPECT_EQ(outcome.refusals[0].column, c.refusal.column);
        EXPECT_EQ(outcome.refusals[0].message, c.refusal.message);
        // Checked within the loop because the cases share one table with no clean-up between them;
        // a line left by one case would show here under its own trace.
        EXPECT_EQ(storedLines(), 0);
    }
}

TEST_F(LinesSheetTest, WeeklyHoursBeyondTheirColumnAreRefusedBeforeAnythingIsStored) {
    // The stored line leaves room for 7 more hours below 32767. The first row brings the total to
    // 32764 and passes; the second brings it to 32768, one too many, so the refusal falls on row
    // 3.
    insertLine(kTeacher, "7", 32760, 0);
    openHeader(kTeacher, "7");
    const module::BatchOutcome outcome =
        module::importLinesCsv(*dm,
                               "Día Semana;Hora Inicio Diurna;Hora Final Diurna\r\n"
                               "2;07:00;11:00\r\n"
                               "3;07:00;11:00\r\n",
                               {"DIA_SEMA", "HIN_DIUR", "HFI_DIUR"});
    ASSERT_EQ(outcome.refusals.size(), 1u) << module::refusalsText(outcome.refusals);
    EXPECT_EQ(outcome.refusals[0].row, 3);
    EXPECT_EQ(outcome.refusals[0].column, "Hora Final Diurna");
    EXPECT_EQ(outcome.refusals[0].message,
              "Con esta fila las horas semanales del horario (Horas Semanales) serían 32768: El "
              "valor 32768 está fuera del rango permitido (-32768 a 32767).");
    // The one line is the one inserted beforehand: row 2, good in itself, is not stored either.
    // The header's total also keeps its 0, so the import stopped before updating it.
    EXPECT_EQ(storedLines(), 1);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
}

TEST_F(LinesSheetTest, TextsThatWouldPassForFormulasGoOutMarkedAndComeBackExactly) {
    // One entry longer than `texts`, because the day comes first and is set separately. That is
    // why the loop below pairs texts[i] with columns[i + 1].
    const std::vector<std::string> columns = {"DIA_SEMA", "COD_GRUP", "PRO_ACAD", "ACT_IVID",
                                              "UNI_ACAD", "NOM_MPIO", "NUM_CICL", "COD_SUBG"};
    // Each of the first six starts with a different character that calls for the mark: = + @ - '
    // and tab. The last, 01, must keep its leading zero and go out unmarked.
    const std::vector<std::string> texts = {"=1+2",  "+57 601 555", "@SUMA(A1)", "-Ingeniería",
                                            "'Cali", "\tciclo",     "01"};
    openHeader(kTeacher, "7");
    lines().append();
    lines().setFieldValue("DIA_SEMA", "2");
    for (std::size_t i = 0; i < texts.size(); ++i) lines().setFieldValue(columns[i + 1], texts[i]);
    lines().post();
    // With false the rows carry no company, teacher or contract columns, so the expected row
    // begins directly with the day.
    const std::string sheet = module::exportLinesCsv(*dm, columns, false);
    // A text that already starts with an apostrophe gets a second one. Reading can then remove
    // exactly one from every marked text, and 'Cali comes back with its own.
    EXPECT_NE(
        sheet.find("\r\nMartes;'=1+2;'+57 601 555;'@SUMA(A1);'-Ingeniería;''Cali;'\tciclo;01\r\n"),
        std::string::npos)
        << sheet;
    // A second contract receives the sheet, so the original line stays in place to be compared
    // with.
    openHeader(kTeacher, "8");
    const module::BatchOutcome outcome = module::importLinesCsv(*dm, sheet, columns);
    ASSERT_TRUE(outcome.refusals.empty()) << module::refusalsText(outcome.refusals);
    const std::string all =
        "DIA_SEMA, COD_GRUP, PRO_ACAD, ACT_IVID, UNI_ACAD, NOM_MPIO, "
        "NUM_CICL, COD_SUBG";
    EXPECT_EQ(stored(kTeacher, "8", all), stored(kTeacher, "7", all));
    // The comparison above would also hold if both contracts had lost the same characters, so two
    // texts are checked against their literal values as well.
    EXPECT_EQ(stored(kTeacher, "8", "COD_GRUP, NOM_MPIO")[0],
              (std::vector<std::string>{"=1+2", "'Cali"}));
}

TEST_F(LinesSheetTest, ACompanysSheetNamesEachRowsHeaderAndGoesBackOntoEachInOneTransaction) {
    // Three headers of two teachers, each with one line. The two numbers are the day and night
    // hours.
    insertLine(kTeacher, "7", 3, 0, Value(), "MAT101");
    insertLine(kTeacher, "8", 2, 1, Value(), "FIS101");
    insertLine(kOtherTeacher, "5", 1, 0, Value(), "FIS101");
    openHeader(kTeacher, "7");
    const std::vector<std::string> columns = {"DIA_SEMA", "COD_ASIG", "DtfNmbAsignatura",
                                              "HIN_DIUR", "HFI_DIUR", "INT_DIUR"};
    const std::size_t before = counting.requests.size();
    const std::string sheet = module::exportLinesCsv(*dm, columns, true);
    // The limit covers the whole export, so a lookup for each line or each header would break it
    // as the data grows.
    EXPECT_LE(counting.requests.size() - before, 4u);  // three reference tables and the lines
    EXPECT_EQ(sheet.find("\xEF\xBB\xBF"
                         "Código Empresa;Identificación;Nro. Contrato;Día Semana;Asignatura;"),
              0u);
    // The times are empty because the inserted line has none, while its 2 day hours are written.
    // The course name comes from the reference table. The night hour does not appear because
    // INT_NOCT is not among the columns asked for.
    EXPECT_NE(sheet.find("\r\n1;71234567;8;Lunes;FIS101;Física mecánica;;;2\r\n"),
              std::string::npos)
        << sheet;

    // Each row back onto its own header, and the headers' totals follow.
    exec("DELETE FROM NM_DDHOD");
    // Contract 7 has the first and the last row with other headers between them, so rows must be
    // matched to headers by their key and not by position. The sheet also lacks two of the fields
    // listed in `columns`, which shows that its titles decide what is read.
    const std::string rows =
        "Código Empresa;Identificación;Nro. Contrato;Día Semana;Asignatura;Hora Inicio "
        "Diurna;Hora Final Diurna\r\n"
        "1;71234567;7;Lunes;MAT101;07:00;10:00\r\n"
        "1;63555444;5;Martes;FIS101;07:00;08:00\r\n"
        "1;71234567;8;Lunes;FIS101;10:00;12:00\r\n"
        "1;71234567;7;Jueves;MAT101;07:00;09:00\r\n";
    const module::BatchOutcome outcome = module::importLinesCsv(*dm, rows, columns);
    ASSERT_TRUE(outcome.refusals.empty()) << module::refusalsText(outcome.refusals);
    EXPECT_EQ(outcome.saved, 4);
    // 07:00 to 10:00 gives 3 hours on Monday and 07:00 to 09:00 gives 2 on Thursday, which makes
    // the header's total of 5 below.
    EXPECT_EQ(stored(kTeacher, "7", "DIA_SEMA, INT_DIUR"),
              (std::vector<std::vector<std::string>>{{"1", "3"}, {"4", "2"}}));
    EXPECT_EQ(storedLines("NRO_CONT = '8'"), 1);
    EXPECT_EQ(storedLines("NRO_CONT = '5'"), 1);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(5));
    EXPECT_EQ(headerColumn(kTeacher, "8", "HOR_SEMA"), Value(2));
    EXPECT_EQ(headerColumn(kOtherTeacher, "5", "HOR_SEMA"), Value(1));
    // The import moves through other headers, so it has to return to the one that was open, with
    // that header's two lines loaded.
    EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "7");  // current again
    EXPECT_EQ(lines().recordCount(), 2);

    // A file with a row the company lacks, or of another company, changes nothing.
    exec("DELETE FROM NM_DDHOD");
    // The delete above went past the data set, which would otherwise still show the two lines of
    // contract 7.
    lines().close();
    lines().open();
    // `rows` fills rows 1 to 5 with the heading and four good lines, so the added ones are rows 6
    // and 7. Both are reported in one pass, and the four good lines are not stored.
    const module::BatchOutcome refused =
        module::importLinesCsv(*dm,
                               rows +
                                   "1;71234567;99;Lunes;MAT101;;\r\n"
                                   "2;71234567;7;Lunes;MAT101;;\r\n",
                               columns);
    ASSERT_EQ(refused.refusals.size(), 2u) << module::refusalsText(refused.refusals);
    EXPECT_EQ(refused.refusals[0].row, 6);
    EXPECT_EQ(refused.refusals[0].column, "Nro. Contrato");
    EXPECT_EQ(refused.refusals[0].message,
              "No hay un horario de la identificación 71234567 con el contrato 99 entre los "
              "consultados.");
    EXPECT_EQ(refused.refusals[1].message,
              "La fila es de la empresa 2 y la empresa actual es la 1.");
    EXPECT_EQ(storedLines(), 0);

    // A row refused by a check on one header stores nothing on the others either.
    const module::BatchOutcome checked =
        module::importLinesCsv(*dm, rows + "1;63555444;5;Lunes;FIS101;19:00;20:00\r\n", columns);
    ASSERT_FALSE(checked.refusals.empty());
    for (const module::LineRefusal& refusal : checked.refusals)
        EXPECT_EQ(refusal.row, 6) << refusal.message;
    EXPECT_EQ(storedLines(), 0);
    // The open data set must be empty too, not only the table: no line of the refused batch may
    // remain on screen as if it had been saved.
    EXPECT_EQ(lines().recordCount(), 0);

    // A column without title may stand empty, never hold a value.
    const module::BatchOutcome untitled = module::importLinesCsv(
        *dm, "Día Semana;;Asignatura\r\nLunes;;MAT101\r\nMartes;x;MAT101\r\n", columns);
    ASSERT_EQ(untitled.refusals.size(), 1u) << module::refusalsText(untitled.refusals);
    EXPECT_EQ(untitled.refusals[0].row, 3);
    EXPECT_EQ(untitled.refusals[0].message,
              "La columna 2 tiene un valor y no tiene título en el encabezado.");

    // Giving one of the three identifying columns makes this a company sheet, so the rows are not
    // quietly taken as lines of the open header.
    const module::BatchOutcome partial =
        module::importLinesCsv(*dm, "Identificación;Día Semana\r\n71234567;Lunes\r\n", columns);
    ASSERT_EQ(partial.refusals.size(), 1u);
    EXPECT_EQ(partial.refusals[0].message,
              "Una hoja de toda la empresa lleva las tres columnas \"Código Empresa\", "
              "\"Identificación\" y \"Nro. Contrato\"; faltan las demás.");
}

TEST_F(LinesSheetTest, ABatchReadsTheReferenceTablesAndTheClockOnce) {
    openHeader(kTeacher, "7");
    std::string sheet =
        "Asignatura;Concepto Hora Examen;Centro de Costo;Concepto a Generar Novedades;Fecha "
        "Final\r\n";
    // Thirty good rows, 2 to 31, alternate between two courses, so remembering only the last code
    // looked up would not be enough to keep the count down.
    for (int i = 0; i < 30; ++i) sheet += std::string(i % 2 ? "MAT101" : "FIS101") + ";5;10;7;\r\n";
    // This row lands on 32, and it shows that the tables read once are still searched for every
    // row.
    sheet += "MAT101;9;10;7;\r\n";  // concept 9 belongs to another company
    // Drops the requests made while the header was opened, so the counts below belong to the
    // import alone.
    counting.requests.clear();
    const module::BatchOutcome outcome = module::importLinesCsv(
        *dm, sheet, {"COD_ASIG", "COD_COHE", "COD_CCOS", "COD_COGN", "FEC_FINA"});
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].row, 32);
    EXPECT_EQ(outcome.refusals[0].message, "El Concepto Hora Examen [9] ... No Existe.");
    // Four code columns over 31 rows are checked with three requests in all; one request per row
    // and table would make 93.
    EXPECT_EQ(counting.countOf("DtsPNmDasig") + counting.countOf("DtsPNmConce") +
                  counting.countOf("DtsPGnCcost"),
              3);
    // The clock is read once for the batch, even though Fecha Final is empty in every row.
    EXPECT_EQ(counting.countOf("BuscarFechaServidor"), 1);
}

}  // namespace
}  // namespace zd::test

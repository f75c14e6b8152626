// Workbooks written and read back, each side checked by an independent program
// (python3-openpyxl, workbook.py): what we write it reads value by value with its kind and
// format, what it writes we read value by value; and files that are no workbook, or too
// large, are refused before anything is unpacked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/sheets/xlsx_reader.h"
#include "platform/sheets/xlsx_writer.h"
#include "support/program_run.h"

namespace zd::sheets {
namespace {

// Passes workbooks between this program's writer and reader and a Python script, through one
// temporary file that the tests overwrite and TearDown removes. One test writes here and reads
// there, one goes the other way, one reads stored seed workbooks, and the last feeds in bytes that
// must be refused. The reader takes the whole file as bytes, not a path, so whatever fills the
// file has to finish before bytes() is called.
class XlsxTest : public ::testing::Test {
protected:
    // The process id keeps test runs at the same time from writing over each other's workbook.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("zd_xlsx_" + std::to_string(::getpid()) + ".xlsx"))
                                 .string();
    void TearDown() override { std::filesystem::remove(file); }

    // Runs the script on the shared file and returns its output line by line. The error stream is
    // merged into the output, so that a Python failure shows up in the test's message. The exit
    // code is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::vector<std::string> workbookPy(const std::string& mode) {
        const test::ProgramRun run = test::runCommand(
            "/usr/bin/python3 '" + std::string(ZD_SOURCE_DIR) +
            "/tests/platform/sheets/workbook.py' " + mode + " '" + file + "' 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream output(run.output);
        for (std::string line; std::getline(output, line);) lines.push_back(line);
        return lines;
    }
    std::string bytes() const {
        // Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty
        // string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static double day(int y, int m, int d) { return DateTime::fromDate(y, m, d).days; }
    // Dates count whole days and times are fractions of one, so 7:00 is 7/24, about 0.2917, and
    // adding day and clock gives a moment.
    static double clock(int h, int m, int s = 0) { return DateTime::fromTime(h, m, s).days; }
};

TEST_F(XlsxTest, WhatWeWriteAnIndependentReaderReadsValueByValue) {
    {
        XlsxSheetWriter out(file, "Líneas");
        out.row({SheetCell::ofText("Día Semana"), SheetCell::ofText("SubGrupo"),
                 SheetCell::ofText("Porcentaje"), SheetCell::ofText("Fecha Final"),
                 SheetCell::ofText("Hora Inicio Diurna"),
                 SheetCell::ofText("Nombre Centro de Costo")});
        // The 01 goes in as text, since as a number it would lose its leading zero.
        out.row({SheetCell::ofText("Miércoles"), SheetCell::ofText("01"), SheetCell::ofNumber(37.5),
                 SheetCell::ofDateTime(day(2026, 1, 26)), SheetCell::ofDateTime(clock(7, 0)),
                 SheetCell::ofText("Departamento de Educación Continuada")});
        // Text that looks like a formula must stay text. The two values with seconds check that
        // the format follows the value: hh:mm for 7:00, hh:mm:ss for 18:30:15.
        out.row({SheetCell::ofText("=1+2"), SheetCell::empty(), SheetCell::ofNumber(-71234567),
                 SheetCell::ofDateTime(day(2024, 12, 15) + clock(18, 30, 15)),
                 SheetCell::ofDateTime(clock(18, 30, 15)), SheetCell::ofText("@SUMA")});
        out.close();
    }
    // A cell's line holds its row, column, kind, value and format, parted by tabs. The empty cell
    // at row 3, column 2 has no line. In the widths, the longest text of the last column has 36
    // characters and gets 39.
    EXPECT_EQ(workbookPy("read"),
              (std::vector<std::string>{
                  "bold\tTrue True True True True True",
                  "frozen\tA2",
                  "widths\t14 12 14 22 23 39",  // the widest of each column, a little more
                  "1\t1\ts\tDía Semana\tGeneral",
                  "1\t2\ts\tSubGrupo\tGeneral",
                  "1\t3\ts\tPorcentaje\tGeneral",
                  "1\t4\ts\tFecha Final\tGeneral",
                  "1\t5\ts\tHora Inicio Diurna\tGeneral",
                  "1\t6\ts\tNombre Centro de Costo\tGeneral",
                  "2\t1\ts\tMiércoles\tGeneral",
                  "2\t2\ts\t01\tGeneral",
                  "2\t3\tn\t37.5\tGeneral",
                  "2\t4\td\t2026-01-26T00:00:00\tdd/mm/yyyy",
                  "2\t5\td\t07:00:00\thh:mm",
                  "2\t6\ts\tDepartamento de Educación Continuada\tGeneral",
                  "3\t1\ts\t=1+2\tGeneral",
                  "3\t3\tn\t-71234567\tGeneral",
                  "3\t4\td\t2024-12-15T18:30:15\tdd/mm/yyyy hh:mm:ss",
                  "3\t5\td\t18:30:15\thh:mm:ss",
                  "3\t6\ts\t@SUMA\tGeneral",
              }));
    // And we read it back as it was written.
    const Sheet sheet = readXlsxSheet(bytes());
    // An ASSERT, because the lines below index into the rows and would read past the end of a
    // shorter sheet.
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[1][1], SheetCell::ofText("01"));
    EXPECT_EQ(sheet.rows[1][4], SheetCell::ofDateTime(clock(7, 0)));
    EXPECT_EQ(sheet.rows[2][0], SheetCell::ofText("=1+2"));
    EXPECT_EQ(sheet.rows[2][1], SheetCell::empty());
    EXPECT_EQ(sheet.rows[2][2], SheetCell::ofNumber(-71234567));
}

TEST_F(XlsxTest, WhatAnIndependentWriterWritesWeReadValueByValue) {
    // Both modes must give the same dates: what the script writes in its 1904 mode has to come out
    // with no shift in the days.
    for (const char* mode : {"write", "write1904"}) {
        SCOPED_TRACE(mode);
        workbookPy(mode);
        const Sheet sheet = readXlsxSheet(bytes());
        ASSERT_EQ(sheet.rows.size(), 6u);
        // Each row is filled up to the same width, so a caller can index any of the seven columns
        // even where the file has no cell.
        for (const SheetRow& row : sheet.rows) EXPECT_EQ(row.size(), 7u);
        EXPECT_EQ(sheet.rows[0][0], SheetCell::ofText("Día Semana"));
        const SheetRow& first = sheet.rows[1];
        EXPECT_EQ(first[0], SheetCell::ofText("Miércoles"));
        EXPECT_EQ(first[1], SheetCell::ofText("01"));
        EXPECT_EQ(first[2], SheetCell::ofNumber(37.5));
        EXPECT_EQ(first[3], SheetCell::ofDateTime(day(2026, 1, 26)));
        ASSERT_EQ(first[4].kind, SheetCell::Kind::DateTime);
        // 7/24 has no exact binary form and the other writer may round it differently; 1e-9 of a
        // day is under a tenth of a millisecond.
        EXPECT_NEAR(first[4].number, clock(7, 0), 1e-9);
        ASSERT_EQ(first[5].kind, SheetCell::Kind::DateTime);
        // Compared in whole calendar parts, so that a tiny rounding difference in the day count
        // does not matter.
        const DateTime::Parts loaded = DateTime(first[5].number).parts();
        EXPECT_EQ((std::vector<int>{loaded.year, loaded.month, loaded.day, loaded.hour,
                                    loaded.minute, loaded.second}),
                  (std::vector<int>{2024, 12, 15, 18, 30, 15}));
        EXPECT_EQ(first[6], SheetCell::ofNumber(1));
        EXPECT_EQ(sheet.rows[2][0], SheetCell::ofText("=1+2 como texto"));
        EXPECT_EQ(sheet.rows[2][1], SheetCell::empty());
        EXPECT_EQ(sheet.rows[2][2], SheetCell::ofNumber(33.25));
        EXPECT_EQ(sheet.rows[3], SheetRow(7));  // rows the file leaves out
        EXPECT_EQ(sheet.rows[5][2], SheetCell::ofNumber(-2));
    }
}

TEST_F(XlsxTest, ThePartsAndCellKindsOfTheFormatAreReadAsTheyMean) {
    // A hand-made workbook (the fuzz target's seed): rich text without its phonetic guide,
    // inline strings, custom and built-in date formats, an elapsed-hours format, a format
    // whose "h" is quoted text, a boolean, an error, a formula's value, an ISO date cell
    // without a reference, rows left out, the styles named from the package's root.
    for (const char* seed : {"shared_strings_styles", "date1904"}) {
        SCOPED_TRACE(seed);
        std::ifstream in(std::string(ZD_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_xlsx/" + seed,
                         std::ios::binary);
        const Sheet sheet = readXlsxSheet(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_EQ(sheet.rows.size(), 3u);
        EXPECT_EQ(sheet.rows[0][0], SheetCell::ofText("Día Semana"));
        EXPECT_EQ(sheet.rows[0][1], SheetCell::ofText("=1+2"));
        // The row left out comes back as ten empty cells, as wide as the row after it.
        EXPECT_EQ(sheet.rows[1], SheetRow(10));
        // The 1904 date system starts 1462 days after the 1900 one, so the stored day 46048 means
        // 47510 there. The time of day 0.75 and the ISO date are expected without the offset, as
        // neither is a day counted from that start.
        const double offset = std::string(seed) == "date1904" ? 1462 : 0;
        EXPECT_EQ(
            sheet.rows[2],
            (SheetRow{SheetCell::ofText("Miércoles"), SheetCell::ofDateTime(46048 + offset),
                      SheetCell::ofDateTime(0.75), SheetCell::ofNumber(2.5), SheetCell::ofNumber(1),
                      SheetCell::ofText("#N/A"), SheetCell::ofText("x"),
                      SheetCell::ofDateTime(day(2026, 1, 26) + 7.5 / 24), SheetCell::empty(),
                      SheetCell::ofText("01")}));
    }
}

TEST_F(XlsxTest, AFileThatIsNoWorkbookOrTooLargeIsRefusedBeforeItIsUnpacked) {
    // Gives the message of the refusal, or a fixed text when the bytes were read, so that a file
    // wrongly accepted fails the comparison and shows why.
    const auto refusal = [](std::string_view bytes) {
        try {
            readXlsxSheet(bytes);
        } catch (const Error& e) {
            return e.message();
        }
        return std::string("(leído)");
    };
    EXPECT_EQ(refusal("Día Semana;Asignatura\r\n"),
              "El archivo no es un libro de Excel (.xlsx) que se pueda leer.");
    // One byte over the limit. The content is no workbook either, yet the size is what gets
    // reported, so it is checked first.
    EXPECT_EQ(refusal(std::string(kMaxWorkbookBytes + 1, 'x')),
              "El libro es demasiado grande para leerlo (más de 64 MiB).");
    // A part that unpacks to more than a part may hold; a sheet with a document type.
    test::runCommand(
        "/usr/bin/python3 -c \"import zipfile,sys\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
        "z.writestr('xl/workbook.xml', b' ' * (513 << 20))\n"
        "z.close()\" '" +
        file + "'");
    // 513 << 20 bytes is 513 MiB, one more than a part may hold. Repeated spaces deflate to a very
    // small file, so it passes the 64 MiB limit on the workbook and is stopped by the limit on the
    // part.
    EXPECT_EQ(refusal(bytes()),
              "El libro es demasiado grande para leerlo (la parte 'xl/workbook.xml' pasa de 512 "
              "MiB).");
    // Mode w replaces the workbook of the step before, so the large part is gone and this small
    // one is all there is to read.
    test::runCommand(
        "/usr/bin/python3 -c \"import zipfile,sys\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "z.writestr('xl/workbook.xml', '<!DOCTYPE w [<!ENTITY a \\\"x\\\">]><w/>')\n"
        "z.close()\" '" +
        file + "'");
    // The XML is well formed and its entity is never used, so the declaration alone is enough for
    // a refusal.
    EXPECT_EQ(refusal(bytes()),
              "La parte 'xl/workbook.xml' del libro no es un XML que se pueda leer.");
}

}  // namespace
}  // namespace zd::sheets

// A sheet as CSV: the forms written, the apostrophe before texts that would pass for
// formulas, and reading back what was written, or what a spreadsheet program writes.
#include <gtest/gtest.h>

#include "platform/core/datetime.h"
#include "platform/core/format_settings.h"
#include "platform/core/sheet_csv.h"

namespace zd {
namespace {

TEST(SheetCsv, WritesEachKindInItsSpreadsheetForm) {
    formatSettings().decimalSeparator = '.';  // the file's forms do not follow the settings
    const struct {
        SheetCell cell;
        std::string written;
    } cases[] = {
        {SheetCell::empty(), ""},
        {SheetCell::ofNumber(37.5), "37,5"},
        {SheetCell::ofNumber(-2), "-2"},
        {SheetCell::ofNumber(71234567), "71234567"},
        {SheetCell::ofDateTime(DateTime::fromDate(2026, 1, 26).days), "26/01/2026"},
        {SheetCell::ofDateTime(DateTime::fromTime(7, 0, 0).days), "07:00"},
        {SheetCell::ofDateTime(DateTime::fromTime(18, 30, 15).days), "18:30:15"},
        {SheetCell::ofText("01"), "01"},
        {SheetCell::ofText("=1+2"), "'=1+2"},
        {SheetCell::ofText("+57"), "'+57"},
        {SheetCell::ofText("-x"), "'-x"},
        {SheetCell::ofText("@A1"), "'@A1"},
        {SheetCell::ofText("\tx"), "'\tx"},
        {SheetCell::ofText("\rx"), "'\rx"},
        {SheetCell::ofText("'dicho"), "''dicho"},
        {SheetCell::ofText("a=b"), "a=b"},
    };
    for (const auto& c : cases) EXPECT_EQ(csvCellText(c.cell), c.written) << c.written;
}

TEST(SheetCsv, ReadsBackEveryTextExactlyWhateverSeparatorAndLineEnds) {
    CsvSheetWriter out;
    const SheetRow texts = {SheetCell::ofText("Grupo"),  SheetCell::ofText("=1+2"),
                            SheetCell::ofText("'dicho"), SheetCell::ofText("\rx;y"),
                            SheetCell::ofText("'a"),     SheetCell::ofText("Cali, Valle")};
    out.row(texts);
    out.row({SheetCell::ofNumber(37.5)});
    EXPECT_EQ(out.text(),
              "\xEF\xBB\xBFGrupo;'=1+2;''dicho;\"'\rx;y\";''a;\"Cali, Valle\"\r\n37,5\r\n");
    EXPECT_EQ(readCsvSheet(out.text()).rows,
              (std::vector<SheetRow>{texts, {SheetCell::ofText("37,5")}}));
    // A one-column heading with a comma still reads with ";".
    CsvSheetWriter single;
    single.row({SheetCell::ofText("a,b")});
    EXPECT_EQ(readCsvSheet(single.text()).rows, std::vector<SheetRow>{{SheetCell::ofText("a,b")}});

    // What a program writes back: "," from the heading, LF, no byte order mark, quotes; an
    // apostrophe before anything else is the text's own.
    const Sheet comma = readCsvSheet("Día,Porcentaje\n\"Lunes\",\"37,5\"\n'x,\n");
    ASSERT_EQ(comma.rows.size(), 3u);
    EXPECT_EQ(comma.rows[1], (SheetRow{SheetCell::ofText("Lunes"), SheetCell::ofText("37,5")}));
    EXPECT_EQ(comma.rows[2], (SheetRow{SheetCell::ofText("'x"), SheetCell::empty()}));
    EXPECT_EQ(readCsvSheet("A;B,C\r\n1;2,5\r\n").rows[1].size(), 2u);  // ";" wins
}

TEST(SheetCsv, DatesReadInTheOrderOfAGivenPattern) {
    formatSettings().shortDate = "yyyy-MM-dd";
    EXPECT_EQ(tryTextToDate("26/01/26", "dd/MM/yyyy"), DateTime::fromDate(2026, 1, 26));
    EXPECT_EQ(tryTextToDate("1/2/1999", "dd/MM/yyyy"), DateTime::fromDate(1999, 2, 1));
    EXPECT_EQ(tryTextToDate("31/02/2025", "dd/MM/yyyy"), std::nullopt);
    EXPECT_EQ(tryTextToDate("2026-01-26"), DateTime::fromDate(2026, 1, 26));  // the settings'
}

}  // namespace
}  // namespace zd

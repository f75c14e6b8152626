#pragma once
// A sheet written as an .xlsx workbook of one worksheet with libxlsxwriter. Each row goes to
// the file as it comes (the library's constant-memory mode), so a sheet of any length holds
// one row. The first row is the heading: bold, and frozen above the rows that scroll.
// Cells keep their kind: texts as texts (a code "01" keeps its zero; a text that begins
// like a formula is still a text), numbers as numbers, date-times as dates formatted
// dd/mm/yyyy, times of day (date part 0) as hh:mm — hh:mm:ss when a second is not zero —,
// and both together as dd/mm/yyyy hh:mm:ss. Column widths fit the widest text, number or
// date of the column, heading included.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/sheet.h"

namespace zd::sheets {

class XlsxSheetWriter : public SheetWriter {
public:
    // Nothing is written to `path` before close(); `sheetName` names the worksheet.
    XlsxSheetWriter(std::string path, const std::string& sheetName);
    ~XlsxSheetWriter() override;  // without close(): the file is not made
    XlsxSheetWriter(const XlsxSheetWriter&) = delete;
    XlsxSheetWriter& operator=(const XlsxSheetWriter&) = delete;

    void row(const SheetRow& cells) override;
    // Fits the columns and writes the workbook; throws zd::Error ("No se pudo escribir el
    // archivo ...", the library's text as the detail) when it cannot.
    void close();

private:
    struct Book;
    std::unique_ptr<Book> book_;
    std::string path_;
    int rows_ = 0;
    std::vector<double> widths_;  // in characters, per column
};

}  // namespace zd::sheets

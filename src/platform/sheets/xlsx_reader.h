#pragma once
// The first worksheet of an .xlsx workbook — as Excel, LibreOffice or openpyxl write one —
// as a sheet (platform/core/sheet.h), read with libzip and expat (xlsx_package.h,
// xml_part.h). Shared, inline and formula strings are texts (rich text joined, phonetic
// guides left out); numbers are numbers unless their cell format is a date or time format,
// which makes them date-times (dates of the 1904 date system moved onto the 1900 one); booleans are
// the numbers 0 and 1; an error value is its text ("#N/A"). A formula gives the value it was
// last computed to. Row i of the result is the worksheet's row i + 1, each row as wide as the
// widest, rows and cells the file leaves out empty; formatting without a value is nothing.
//
// Limits, checked before anything is unpacked or held: the file, each part (xlsx_package.h)
// and the sheet's rows × columns. Throws zd::Error with a Spanish message (the library's text
// as the detail) for a file that is no workbook, one without worksheets, or one too large.
#include <string_view>

#include "platform/core/sheet.h"

namespace zd::sheets {

inline constexpr std::size_t kMaxWorkbookBytes = 64u << 20;
inline constexpr std::size_t kMaxSheetCells = 20'000'000;

Sheet readXlsxSheet(std::string_view bytes);

}  // namespace zd::sheets

#pragma once
// The schedule lines as a CSV text a Spanish spreadsheet program opens as it is, and the
// CSV such a program writes back: lines_sheet.h in the forms of platform/core/sheet_csv.h
// (UTF-8 with a byte order mark, ";", CRLF, dd/MM/yyyy, HH:mm, "," before decimals, a text
// that would pass for a formula behind an apostrophe; read back with ";" or ",", CRLF or
// LF, with or without the byte order mark).
#include <string>
#include <string_view>
#include <vector>

#include "module/lines/line_batch.h"

namespace zd::module {

class DataModuleCore;
class LineRules;

// The export of the lines of the current header, or of every header of the company
// (lines_sheet.h). fieldNames: the grid's columns.
std::string exportLinesCsv(DataModuleCore& dm, const std::vector<std::string>& fieldNames,
                           bool wholeCompany);

// Reads a CSV text back (lines_sheet.h); broken quoting is refused before anything is
// entered, with its row and column.
BatchOutcome importLinesCsv(LineRules& dm, std::string_view text,
                            const std::vector<std::string>& fieldNames);

}  // namespace zd::module

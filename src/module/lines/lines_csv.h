#pragma once
// The schedule lines as a spreadsheet a Spanish spreadsheet program opens as it is: UTF-8
// with a byte order mark, ";" between fields, CRLF after each record, the grid's column
// titles as the heading, dates as dd/MM/yyyy, hours as HH:mm, "," before decimals; other
// values as the grid shows them (the day of the week by its name, the record state as
// "A - Activo").
//
// Reading takes the same layout into the current header. Columns are known by their titles
// (any order, each at most once); the computed ones — names looked up from codes, and the
// intensities, which the hour checks compute — are read over. Every row is entered as
// typing it would be (line_batch.h), so it meets the same checks and messages; all rows
// are saved or none.
#include <string>
#include <string_view>
#include <vector>

#include "module/lines/line_batch.h"

namespace zd::module {

class DataModuleCore;
class LineRules;

// The export of the lines of the current header, or of every header of the header set
// (the current header is current again afterwards; refused while the header or a line is
// being edited). fieldNames: the grid's columns.
std::string exportLinesCsv(DataModuleCore& dm, const std::vector<std::string>& fieldNames,
                           bool allHeaders);

// Reads a sheet into the current header. A sheet that cannot be read (its quoting, an
// unknown or repeated heading, a row of another width) is refused before anything is
// entered, with the rows and columns at fault; rows are numbered as the spreadsheet
// numbers them (the heading is row 1). A clash the clerk does not accept raises zd::Abort
// with nothing stored.
BatchOutcome importLinesCsv(LineRules& dm, std::string_view text,
                            const std::vector<std::string>& fieldNames);

}  // namespace zd::module

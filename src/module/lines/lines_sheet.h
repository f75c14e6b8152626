#pragma once
// The schedule lines as a sheet (platform/core/sheet.h) and back; the file forms are CSV
// (lines_csv.h) and .xlsx (module/ui through platform/sheets).
//
// Writing: the heading is the grid's column titles; a sheet of the whole company begins
// with "Código Empresa", "Identificación" and "Nro. Contrato", which tell apart the
// headers its rows belong to. Cells are typed: dates as dates, hours as times of day (an
// hour of 00:00:00 is none), numbers as numbers, every text field — codes such as the
// subgroup "01" among them — as text, the day of the week by its name and the record state
// as "A - Activo"; the computed columns as the grid shows them.
//
// Reading: columns are known by their titles (any order, each at most once, case and
// accents aside); the computed ones — names looked up from codes, and the intensities,
// which the hour checks compute — are read over. With the three identifying columns every
// row goes to its own header of the header set (all of them in one transaction,
// header_batches.h); without them, to the current header (line_batch.h). Every row is
// entered as typing it would be (sheet_cell_entry.h: the forms spreadsheets write back,
// and nothing bent to fit), so it meets the same checks and messages, and a header's
// weekly hours that would leave their column are refused before anything is stored. All
// rows are saved or none. Rows are numbered as the spreadsheet numbers them (the heading
// is row 1); an empty row is skipped.
#include <cstddef>
#include <string>
#include <vector>

#include "module/lines/line_batch.h"
#include "platform/core/sheet.h"

namespace zd::module {

class DataModuleCore;
class LineRules;

// The lines of the current header, or of every header of the company (refused while the
// header or a line is being edited). fieldNames: the grid's columns, in their order.
// Returns how many lines were written (the heading aside).
std::size_t writeLinesSheet(DataModuleCore& dm, const std::vector<std::string>& fieldNames,
                            bool wholeCompany, SheetWriter& out);

// A sheet that cannot be read (no heading, an unknown or repeated title, only some of the
// identifying columns) is refused before anything is entered.
BatchOutcome importLinesSheet(LineRules& dm, const Sheet& sheet,
                              const std::vector<std::string>& fieldNames);

}  // namespace zd::module

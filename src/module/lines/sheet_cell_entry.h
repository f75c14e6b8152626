#pragma once
// How a cell of a sheet read back (lines_sheet.h) is entered into a line field: as typing
// it would be — through the field's checks — in the forms spreadsheet programs write, and
// never bent to fit. A cell is refused (zd::Error, the limit in its Spanish message) when
// it holds a control character other than a tab or is not UTF-8, when its text is longer
// than its column, when a number is not whole for a whole-number column or falls outside
// the column's range, and when it is no value of the field's kind.
//
// Forms read: hours as HH:mm or HH:mm:ss (or a spreadsheet's time of day); dates as
// dd/MM/yyyy or dd/MM/yy (a two-digit year in 1950–2049; or a spreadsheet's date); numbers
// with a decimal comma or point, no thousands; the day of the week by its name in any
// case, with or without accents ("Miércoles", "MIERCOLES"), or its digit; the record
// state as "A - Activo" / "I - Inactivo" in any case; the hour type as "1", "2" or its
// list text ("1 - Pregrado"). A text keeps its leading blanks; trailing ones, which a
// fixed-width column does not hold, are dropped.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/sheet.h"

namespace zd::module {

class CellInput;

// What a field's name makes of a sheet's cell entered into it, beside its type: found once
// for a field (sheetFieldRule) and passed with each of its cells.
enum class SheetFieldRule : unsigned char { Plain, Hour, WeekDay, RecordState, HourType };
SheetFieldRule sheetFieldRule(std::string_view fieldName);

// Enters a non-empty cell into the input's field (line_batch.h, LineCell); `rule` is
// sheetFieldRule of the field's name.
void enterSheetCell(const SheetCell& cell, CellInput& input, SheetFieldRule rule);
void enterSheetCell(const SheetCell& cell, CellInput& input);

// A cell read as an hour or as a number in the forms above; nullopt when it is none.
std::optional<DateTime> sheetHour(const SheetCell& cell);
std::optional<double> sheetNumber(const SheetCell& cell);

// Upper case without the accents of Spanish vowels: how sheet titles and day names compare.
std::string foldedText(std::string_view text);

}  // namespace zd::module

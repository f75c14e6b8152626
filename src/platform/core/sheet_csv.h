#pragma once
// A sheet as CSV text (csv.h) that a Spanish spreadsheet program opens as it is, and the
// CSV that spreadsheet programs write back.
//
// Writing: UTF-8 with a byte order mark, ";" between fields, CRLF after each row; a text
// holding a "," is quoted too, so that a program reading "," as the separator keeps it whole
// and the heading row tells the separator unmistakably. Numbers
// in the general 15-digit form with "," before decimals; date-times as dd/MM/yyyy when
// they have no time of day, as HH:mm (HH:mm:ss when the seconds are not zero) when they
// are a time of day only, else both. A text that a spreadsheet would take for a formula —
// it begins with "=", "+", "-", "@", a tab or a carriage return — is written with an
// apostrophe before it, the spreadsheets' mark of a text; so is a text that begins with an
// apostrophe, so that reading gives back every text exactly.
//
// Reading: the separator is ";" or "," as the heading row (the first line) uses it (";"
// when it has both or neither); CRLF or LF; a byte order mark or none. Every non-empty
// field is a text cell, an empty one an empty cell; a field that begins with an apostrophe
// followed by one of the characters above (or another apostrophe) loses exactly that
// apostrophe. Throws CsvError where the quoting is broken.
#include <string>
#include <string_view>

#include "platform/core/csv.h"
#include "platform/core/sheet.h"

namespace zd {

class CsvSheetWriter : public SheetWriter {
public:
    CsvSheetWriter();  // the byte order mark
    void row(const SheetRow& cells) override;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The text a cell is written as (above), without CSV quoting.
std::string csvCellText(const SheetCell& cell);
// Whether a spreadsheet would take this text for a formula (its first character).
bool looksLikeFormula(std::string_view text);

Sheet readCsvSheet(std::string_view text);

}  // namespace zd

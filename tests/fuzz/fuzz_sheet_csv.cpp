// A sheet read from CSV: any bytes either read or are refused at a real record and field,
// and what reads writes back (apostrophes, quotes and separators included) to text that
// reads to the same cells.
#include <cstdint>
#include <string_view>

#include "platform/core/sheet_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zd::Sheet sheet;
    try {
        sheet = zd::readCsvSheet(text);
    } catch (const zd::CsvError& error) {
        if (error.record() < 1 || error.field() < 1) __builtin_trap();
        return 0;
    }
    zd::CsvSheetWriter out;
    for (const zd::SheetRow& row : sheet.rows) out.row(row);
    if (zd::readCsvSheet(out.text()).rows != sheet.rows) __builtin_trap();
    return 0;
}

// A workbook read with libzip and expat: any bytes either read as a sheet or are refused
// with a Spanish message; a sheet read is rectangular and within its limit of cells.
#include <cstdint>
#include <string_view>

#include "platform/core/error.h"
#include "platform/sheets/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zd::Sheet sheet;
    try {
        sheet =
            zd::sheets::readXlsxSheet(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const zd::Error& error) {
        if (error.message().empty()) __builtin_trap();
        return 0;
    }
    const std::size_t width = sheet.rows.empty() ? 0 : sheet.rows.front().size();
    for (const zd::SheetRow& row : sheet.rows)
        if (row.size() != width) __builtin_trap();
    if (sheet.rows.size() * width > zd::sheets::kMaxSheetCells) __builtin_trap();
    return 0;
}

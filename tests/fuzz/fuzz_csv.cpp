// Spreadsheet text: any bytes either parse or are refused at a real record and field, and
// what parses writes back to text that parses to the same records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<zd::CsvRecord> records;
    try {
        records = zd::parseCsv(text, ';');
    } catch (const zd::CsvError& error) {
        if (error.record() < 1 || error.field() < 1) __builtin_trap();
        return 0;
    }
    std::string written;
    for (const zd::CsvRecord& record : records) written += zd::csvLine(record, ';');
    if (zd::parseCsv(written, ';') != records) __builtin_trap();
    return 0;
}

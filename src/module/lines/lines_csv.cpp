/*
 * Ties the CSV form to the sheet functions: export fills a local writer and returns its text,
 * while import parses the whole text into a Sheet before any line is touched.
 */
#include "module/lines/lines_csv.h"

#include "module/lines/lines_sheet.h"
#include "platform/core/sheet_csv.h"

namespace zd::module {

std::string exportLinesCsv(DataModuleCore& dm, const std::vector<std::string>& fieldNames,
                           bool wholeCompany) {
    CsvSheetWriter out;
    writeLinesSheet(dm, fieldNames, wholeCompany, out);
    return out.text();
}

BatchOutcome importLinesCsv(LineRules& dm, std::string_view text,
                            const std::vector<std::string>& fieldNames) {
    Sheet sheet;
    try {
        sheet = readCsvSheet(text);
    } catch (const CsvError& e) {
        // A parse error becomes a single refusal, so callers handle it as they do refused rows.
        BatchOutcome refused;
        refused.refusals.push_back({e.record(), std::to_string(e.field()), e.reason()});
        return refused;
    }
    return importLinesSheet(dm, sheet, fieldNames);
}

}  // namespace zd::module

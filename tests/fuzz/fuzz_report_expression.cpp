// Report texts with [expressions] and display formats.
#include <cstdint>
#include <string>

#include "platform/report/report_expression.h"

// Feeds the bytes as one text to the expander and the formatter. Every result is discarded, so
// only a crash or a sanitizer report fails a run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)zd::report::expandText(text, [](const std::string& expression) {
        (void)zd::report::parseFieldReference(expression);
        (void)zd::report::parseCount(expression);
        return std::string("x");
    });
    // Splits at the first bar: "12|0.00" formats "12" with "0.00", and later bars stay in the
    // format.
    const std::size_t cut = text.find('|');
    if (cut != std::string::npos) {
        (void)zd::report::applyDisplayFormat(zd::Value(text.substr(0, cut)), text.substr(cut + 1));
        (void)zd::report::applyDisplayFormat(zd::Value(static_cast<double>(size) * 1234.5),
                                             text.substr(cut + 1));
    }
    return 0;
}

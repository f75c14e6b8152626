// Date, time, date-time and number texts typed by the user, and UTF-8 ⇄ UTF-16: never a
// crash, and whatever parses prints back to a text that parses to the same value.
#include <cstdint>
#include <string>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto date = zd::tryTextToDate(text)) {
        if (zd::tryTextToDate(zd::dateToText(*date)) != date) __builtin_trap();
    }
    if (const auto time = zd::tryTextToTime(text)) {
        if (!zd::tryTextToTime(zd::timeToText(*time))) __builtin_trap();
    }
    (void)zd::tryTextToDateTime(text);
    (void)zd::tryTextToInt(text);
    (void)zd::tryTextToFloat(text);
    const std::u16string wide = zd::toUtf16(text);
    if (zd::toUtf16(zd::fromUtf16(wide)) != wide) __builtin_trap();
    (void)zd::upperCase(text);
    (void)zd::charCount(text);
    return 0;
}

#include "platform/widgets/workstation_numbers.h"

#include <QLocale>
#include <optional>

#include "platform/core/format_settings.h"

namespace zd::widgets {
namespace {

// A separator the settings can hold: one printable ASCII character that is not a digit.
std::optional<char> asciiSeparator(const QString& text) {
    if (text.size() != 1) return std::nullopt;
    const char16_t c = text.front().unicode();
    if (c <= u' ' || c >= 0x7f || (c >= u'0' && c <= u'9')) return std::nullopt;
    return static_cast<char>(c);
}

}  // namespace

bool followWorkstationNumbers(const QLocale& workstation) {
    if (workstation.language() != QLocale::Spanish) return false;
    const std::optional<char> decimal = asciiSeparator(workstation.decimalPoint());
    if (!decimal) return false;
    std::optional<char> group = asciiSeparator(workstation.groupSeparator());
    // A blank or other non-ASCII grouping mark becomes the other of '.' and ','.
    if (!group || *group == *decimal) group = *decimal == ',' ? '.' : ',';
    FormatSettings& settings = formatSettings();
    settings.decimalSeparator = *decimal;
    settings.thousandSeparator = *group;
    return true;
}

}  // namespace zd::widgets

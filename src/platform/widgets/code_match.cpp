/*
 * Compares two codes after dropping trailing spaces, so "AB  " equals "AB" while " AB" does not.
 * Text made only of blanks equals an empty code.
 */
#include "platform/widgets/code_match.h"

#include <cctype>

namespace zd::widgets {
namespace {

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

bool sameCode(std::string_view fieldText, std::string_view code, bool exact) {
    const std::string_view a = trimRight(fieldText);
    const std::string_view b = trimRight(code);
    if (a.size() != b.size()) return false;
    if (exact) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace zd::widgets

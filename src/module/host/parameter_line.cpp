#include "module/host/parameter_line.h"

#include <cctype>

#include "platform/core/text.h"
#include "suite/services/session.h"

namespace zd::module::host {

namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// As zd::trim (blanks and control characters at both ends), without copying.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Takes one token from the start of `rest` and leaves in `rest` what follows it, trimmed.
// Cutting the item's first occurrence is cutting it where it stands: only blanks and
// control characters can precede it inside the token, and they are trimmed away.
std::string takeToken(std::string_view& rest) {
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        const std::size_t end = close == std::string_view::npos ? rest.size() : close;
        std::string item(trimmed(rest.substr(1, end - 1)));
        rest =
            close == std::string_view::npos ? std::string_view() : trimmed(rest.substr(close + 1));
        return item;
    }
    const std::string_view token = rest.substr(0, rest.find(' '));
    const std::string_view item = trimmed(token);
    if (!item.empty())
        rest.remove_prefix(static_cast<std::size_t>(item.data() - rest.data()) + item.size());
    rest = trimmed(rest);
    return std::string(item);
}

// The item's first word is AND, in any case ("AND COD_EMPL = 5", "and(...)"): a name that
// merely begins with those letters ("andrade") is an ordinary item.
bool isFilter(std::string_view item) {
    if (item.size() < 3 || upperCase(item.substr(0, 3)) != "AND") return false;
    if (item.size() == 3) return true;
    const auto next = static_cast<unsigned char>(item[3]);
    return !std::isalnum(next) && next != '_' && next < 0x80;
}

}  // namespace

ParameterLine parseParameterLine(std::string_view line) {
    ParameterLine result;
    std::string_view rest = line;
    while (!trimmed(rest).empty()) result.params.add(takeToken(rest));
    for (int i = result.params.count() - 1; i >= 0; --i) {
        if (isFilter(result.params[i])) {
            result.filter = result.params[i];
            result.params.remove(i);
        }
    }
    return result;
}

void applyParameterLine() {
    if (trim(suite::gStParHpv).empty()) {
        suite::gSlParams.reset();
        return;
    }
    ParameterLine parsed = parseParameterLine(suite::gStParHpv);
    suite::gSlParams = std::move(parsed.params);
    suite::gStParHpv = std::move(parsed.filter);
}

}  // namespace zd::module::host

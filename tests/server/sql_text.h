#pragma once
// Query texts as the client datasets send them: lines joined by CR LF, one more after the last.
#include <initializer_list>
#include <string>

namespace zd::server::testing {

inline std::string lines(std::initializer_list<std::string> parts) {
    std::string text;
    for (const auto& p : parts) text += p + "\r\n";
    return text;
}

}  // namespace zd::server::testing

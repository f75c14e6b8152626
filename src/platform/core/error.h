#pragma once
// The one error type of the system. Every failure that reaches the user travels as a
// zd::Error carrying a Spanish message, exactly as it is to be shown.
#include <stdexcept>
#include <string>

namespace zd {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

}  // namespace zd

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

// A refusal the user chose himself (he answered No to a question): the operation stops as on
// any error, keeping everything as it was, but nothing is shown. Its message is empty, and
// every error box shows nothing for an empty message.
class Abort : public Error {
public:
    Abort() : Error(std::string()) {}
};

}  // namespace zd

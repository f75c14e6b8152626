#pragma once
// The one error type of the system. Every failure that reaches the user travels as a
// zd::Error carrying a Spanish message, exactly as it is to be shown, and — when a library
// failed — that library's own text as a detail: shown only on request (the error box's
// details) and in the log, never as part of the message.
#include <stdexcept>
#include <string>

namespace zd {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail_(std::move(detail)) {}
    std::string message() const { return what(); }
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

// A refusal the user chose himself (he answered No to a question): the operation stops as on
// any error, keeping everything as it was, but nothing is shown. Its message is empty, and
// every error box shows nothing for an empty message.
class Abort : public Error {
public:
    Abort() : Error(std::string()) {}
};

// Inside a catch block: the detail of the zd::Error being handled; empty otherwise. Lets an
// error box called from a handler that receives only the message show the detail too.
std::string currentErrorDetail();

}  // namespace zd

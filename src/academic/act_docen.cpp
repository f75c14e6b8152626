/*
 * Runs one academic exchange behind a C interface. ActDocenCntr turns its arguments into UTF-8,
 * passes them to postMessage and stores the outcome as two UTF-16 texts, which GetResult and
 * GetError then expose. Those texts are statics shared by the three functions, so each exchange
 * replaces the previous one's.
 */
#include "academic/act_docen.h"

#include <exception>
#include <string>

#include "academic/http_exchange.h"
#include "platform/core/text.h"

namespace {

// The texts of the last exchange; the returned pointers point into them.
std::u16string& lastResult() {
    static std::u16string text;
    return text;
}
std::u16string& lastError() {
    static std::u16string text;
    return text;
}

// A null pointer reads as an empty text.
std::string utf8Of(const char16_t* text) {
    return text ? zd::fromUtf16(text) : std::string();
}

}  // namespace

extern "C" void ActDocenCntr(const char16_t* url, const char16_t* service,
                             const char16_t* credential, const char16_t* message) {
    using namespace zd::academic;
    ExchangeOutcome outcome;
    try {
        // Converted inside the try, so that a standard exception here becomes an error text
        // instead of crossing the C boundary.
        const ExchangeRequest request{utf8Of(url), utf8Of(service), utf8Of(credential),
                                      utf8Of(message)};
        outcome = postMessage(request, TransferLimits::fromEnvironment());
    } catch (const std::exception& e) {
        outcome = {"", std::string("Error interno del cliente académico: ") + e.what()};
    }
    try {
        lastResult() = zd::toUtf16(outcome.result);
        lastError() = zd::toUtf16(outcome.error);
    } catch (const std::exception&) {
        // The result may already be stored when converting the error fails; clearing it avoids
        // pairing a code with an unrelated error.
        lastResult().clear();
        lastError() = u"Error interno del cliente académico: memoria insuficiente";
    }
}

extern "C" const char16_t* GetResult() {
    return lastResult().c_str();
}

extern "C" const char16_t* GetError() {
    return lastError().c_str();
}

// The academic system's answer: two bytes that choose the status (100 + n % 500, so 64 00
// is 200), the status line up to the first line feed, then the body as the peer sent it.
// Checks what must hold: a document read gives UTF-8 texts without white space at either
// end, written back as a document it reads back the same, and a 2xx answer is its texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "academic/answer.h"
#include "academic/answer_document.h"
#include "platform/core/text.h"

namespace {

// Element text an XML reader gives back unchanged (the texts read hold only characters XML
// can carry).
std::string xmlText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

bool isValidUtf8(const std::string& text) {
    return zd::fromUtf16(zd::toUtf16(text)) == text;
}

bool isTrimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    return text.empty() || (kSpace.find(text.front()) == std::string_view::npos &&
                            kSpace.find(text.back()) == std::string_view::npos);
}

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const long status = 100 + (data[0] | (data[1] << 8)) % 500;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t cut = rest.find('\n');
    const std::string_view statusLine = cut == std::string_view::npos ? rest : rest.substr(0, cut);
    const std::string_view body =
        cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);

    const zd::academic::ExchangeOutcome outcome =
        zd::academic::interpretAnswer(status, statusLine, body);
    (void)zd::academic::summariseBody(body);
    const auto document = zd::academic::readAnswerDocument(body);
    if (!document) return 0;
    check(isValidUtf8(document->code) && isValidUtf8(document->error));
    check(isTrimmed(document->code) && isTrimmed(document->error));
    const auto again = zd::academic::readAnswerDocument(
        "<RESPUESTA><CODIGO>" + xmlText(document->code) + "</CODIGO><ERROR>" +
        xmlText(document->error) + "</ERROR></RESPUESTA>");
    check(again && again->code == document->code && again->error == document->error);
    if (status >= 200 && status <= 299) {
        const bool blank = body.find_first_not_of(" \t\r\n") == std::string_view::npos;
        check(blank || (outcome.result == document->code && outcome.error == document->error));
    }
    return 0;
}

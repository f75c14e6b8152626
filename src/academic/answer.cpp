/*
 * Maps status, status line and body to the result and error pair. The body is parsed once, up
 * front, because both the 2xx and the other branch may use its fields; whatever cannot be read as
 * a document falls back to a summary.
 */
#include "academic/answer.h"

#include <optional>

#include "academic/answer_document.h"

namespace zd::academic {

namespace {

constexpr std::size_t kSummaryLimit = 200;

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimXmlSpace(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string summariseBody(std::string_view body) {
    std::string out;
    bool pendingBlank = false;
    for (char c : body) {
        if (isXmlSpace(c)) {
            // Stays false until something is written, so leading blanks vanish; trailing ones do
            // too, since a blank is written only before a later character.
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    if (out.size() <= kSummaryLimit) return out;
    // With a two-byte character at bytes 199 and 200, out[200] is a continuation byte, so the cut
    // moves back to 199 and drops the character whole.
    std::size_t cut = kSummaryLimit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    return out.substr(0, cut) + "...";
}

ExchangeOutcome interpretAnswer(long status, std::string_view statusLine, std::string_view body) {
    const std::optional<AnswerDocument> answer = readAnswerDocument(body);
    const bool blank = trimXmlSpace(body).empty();
    if (status >= 200 && status <= 299) {
        if (blank) return {};
        if (answer) return {answer->code, answer->error};
        return {"", "Respuesta no válida del sistema académico: " + summariseBody(body)};
    }
    std::string error(trimXmlSpace(statusLine));
    if (error.empty()) error = "HTTP " + std::to_string(status);
    // A document with an empty ERROR is summarised as raw markup; its CODIGO is not used as the
    // result here.
    const std::string detail = answer && !answer->error.empty() ? answer->error
                               : blank                          ? std::string()
                                                                : summariseBody(body);
    if (!detail.empty()) error += ": " + detail;
    return {std::to_string(status), error};
}

}  // namespace zd::academic

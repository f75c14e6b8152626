/*
 * Turns an HTTP status, status line and body into the result and error texts of an exchange.
 * interpretAnswer first tries to read the body as a RESPUESTA document through parseAnswer, which
 * picks out the child elements and decodes them, then lets the status decide how that reading is
 * used. A body that is not such a document is quoted in shortened form by summariseBody. The
 * parsing is plain text search over views of the caller's body, with no XML library, and the
 * functions share no state.
 */
#include "academic/answer.h"

#include <optional>

#include "platform/core/text.h"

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

// A character reference body ("#65", "#x41") as a code point, nullopt when not valid.
std::optional<char32_t> characterReference(std::string_view ref) {
    if (ref.size() < 2 || ref[0] != '#') return std::nullopt;
    const bool hex = ref[1] == 'x' || ref[1] == 'X';
    std::string_view digits = ref.substr(hex ? 2 : 1);
    // Eight digits at most keep the sum below within 32 bits, even for hexadecimal FFFFFFFF. The
    // empty case is a bare "#x".
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char32_t cp = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // For "#x41" this gives 4, then 4 * 16 + 1 = 65, the letter A.
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
    }
    // Zero, values past the Unicode range and surrogate halves are refused, since they must not
    // reach the UTF-8 output.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

// Decodes the five predefined entities and character references; anything else that starts
// with '&' is kept as it is.
std::string decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // The longest reference accepted, "#x" with eight digits, puts the semicolon 11 places
        // after the '&', so a farther one cannot end an entity.
        if (semicolon == std::string_view::npos || semicolon - i > 12) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semicolon - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (auto cp = characterReference(name))
            appendUtf8(out, *cp);
        else {
            // Only the '&' is copied and the scan resumes right after it, so "&foo;" comes out
            // unchanged.
            out += text[i];
            continue;
        }
        // The loop's increment then steps past the semicolon. Decoded output is not scanned again:
        // "&amp;lt;" becomes "&lt;", not "<".
        i = semicolon;
    }
    return out;
}

// The text of the first <tag>...</tag> (or "" for <tag/>) inside content; nullopt when absent.
std::optional<std::string> elementText(std::string_view content, std::string_view tag) {
    // Tags are matched letter for letter, without attributes or inner spaces.
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::string empty = "<" + std::string(tag) + "/>";
    const std::size_t start = content.find(open);
    if (start == std::string_view::npos) {
        if (content.find(empty) != std::string_view::npos) return std::string();
        return std::nullopt;
    }
    const std::size_t valueStart = start + open.size();
    const std::size_t end = content.find(close, valueStart);
    if (end == std::string_view::npos) return std::nullopt;
    // Trimming comes before decoding, so white space written as a reference, such as "&#32;", is
    // kept.
    return decodeEntities(trimXmlSpace(content.substr(valueStart, end - valueStart)));
}

struct Answer {
    std::string code;
    std::string error;
};

// Reads a <RESPUESTA> document: an optional XML declaration, the root element and its
// CODIGO and ERROR children. nullopt when the body is not such a document.
std::optional<Answer> parseAnswer(std::string_view body) {
    std::string_view rest = trimXmlSpace(body);
    if (rest.starts_with("<?xml")) {
        const std::size_t end = rest.find("?>");
        if (end == std::string_view::npos) return std::nullopt;
        rest = trimXmlSpace(rest.substr(end + 2));
    }
    constexpr std::string_view kOpen = "<RESPUESTA";
    constexpr std::string_view kClose = "</RESPUESTA>";
    if (!rest.starts_with(kOpen) || !rest.ends_with(kClose)) return std::nullopt;
    const std::size_t afterName = kOpen.size();
    // The name must end here, which rejects "<RESPUESTAS>" yet allows attributes after a space.
    if (afterName >= rest.size() || (rest[afterName] != '>' && !isXmlSpace(rest[afterName]))) {
        return std::nullopt;
    }
    const std::size_t contentStart = rest.find('>', afterName);
    // With "<RESPUESTA><CODIGO>1</CODIGO></RESPUESTA>", 41 characters long, contentStart is 10 and
    // the length is 41 - 12 - 10 - 1 = 18, exactly the CODIGO element.
    const std::string_view content =
        rest.substr(contentStart + 1, rest.size() - kClose.size() - contentStart - 1);
    return Answer{elementText(content, "CODIGO").value_or(""),
                  elementText(content, "ERROR").value_or("")};
}

}  // namespace

std::string summariseBody(std::string_view body) {
    std::string out;
    bool pendingBlank = false;
    for (char c : body) {
        if (isXmlSpace(c)) {
            // Blanks before the first character are dropped here, and trailing ones are never
            // written because no character follows: "  a \n b " becomes "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    if (out.size() <= kSummaryLimit) return out;
    // Moves back while the byte at the cut continues a UTF-8 character. If a two-byte character
    // occupies bytes 199 and 200, the cut falls to 199 and the whole character goes. The dots come
    // on top of the limit.
    std::size_t cut = kSummaryLimit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    return out.substr(0, cut) + "...";
}

ExchangeOutcome interpretAnswer(long status, std::string_view statusLine, std::string_view body) {
    // Parsed before the status is looked at, because failed requests may also carry an ERROR text.
    const std::optional<Answer> answer = parseAnswer(body);
    const bool blank = trimXmlSpace(body).empty();
    if (status >= 200 && status <= 299) {
        if (blank) return {};
        if (answer) return {answer->code, answer->error};
        return {"", "Respuesta no válida del sistema académico: " + summariseBody(body)};
    }
    std::string error(trimXmlSpace(statusLine));
    if (error.empty()) error = "HTTP " + std::to_string(status);
    // A RESPUESTA whose ERROR is empty or missing falls through to the summary of the raw body,
    // tags included.
    const std::string detail = answer && !answer->error.empty() ? answer->error
                               : blank                          ? std::string()
                                                                : summariseBody(body);
    if (!detail.empty()) error += ": " + detail;
    // Outside 2xx the result is the HTTP status; a CODIGO in the body is not used.
    return {std::to_string(status), error};
}

}  // namespace zd::academic

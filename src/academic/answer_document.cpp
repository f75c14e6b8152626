#include "academic/answer_document.h"

#include <expat.h>

#include <memory>

namespace zd::academic {

namespace {

// Separates a namespace name from the local name in the names expat reports; a line feed
// can be in neither a local name nor, unescaped, a namespace name.
constexpr XML_Char kNamespaceSeparator = '\n';

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimXmlSpace(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view localName(const XML_Char* name) {
    const std::string_view full(name);
    const std::size_t separator = full.rfind(kNamespaceSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

// What the handlers learn while expat reads the document.
class Reading {
public:
    explicit Reading(XML_Parser parser) : parser_(parser) {}

    void startElement(const XML_Char* name) {
        ++depth_;
        const std::string_view local = localName(name);
        if (depth_ == 1) {
            if (local != "RESPUESTA") refuse();
        } else if (field_ != nullptr) {
            refuse();  // markup inside CODIGO or ERROR
        } else if (depth_ == 2 && (local == "CODIGO" || local == "ERROR")) {
            std::optional<std::string>& slot = local == "CODIGO" ? code_ : error_;
            if (slot) return refuse();  // an answer with two codes says nothing for sure
            slot.emplace();
            field_ = &*slot;
        }
    }

    void endElement() {
        if (depth_ == 2 && field_ != nullptr) {
            *field_ = std::string(trimXmlSpace(*field_));
            field_ = nullptr;
        }
        --depth_;
    }

    void text(const XML_Char* data, int length) {
        if (field_ != nullptr) field_->append(data, static_cast<std::size_t>(length));
    }

    // Stops the parser: the document is not an answer (or not one we read).
    void refuse() { XML_StopParser(parser_, XML_FALSE); }

    AnswerDocument document() const { return {code_.value_or(""), error_.value_or("")}; }

private:
    XML_Parser parser_;
    int depth_ = 0;
    std::optional<std::string> code_;
    std::optional<std::string> error_;
    std::string* field_ = nullptr;  // the text being read, inside CODIGO or ERROR
};

Reading& readingOf(void* user) {
    return *static_cast<Reading*>(user);
}

void onStart(void* user, const XML_Char* name, const XML_Char** /*attributes*/) {
    readingOf(user).startElement(name);
}
void onEnd(void* user, const XML_Char* /*name*/) {
    readingOf(user).endElement();
}
void onText(void* user, const XML_Char* data, int length) {
    readingOf(user).text(data, length);
}
void onDoctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    readingOf(user).refuse();
}
void onEntityDeclaration(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
    readingOf(user).refuse();
}

// Drops white space in front of an XML declaration (which must otherwise come first); only
// there, so a UTF-16 body's first bytes are never touched.
std::string_view withoutBlanksBeforeDeclaration(std::string_view body) {
    std::size_t start = 0;
    while (start < body.size() && isXmlSpace(body[start])) ++start;
    return body.substr(start).starts_with("<?xml") ? body.substr(start) : body;
}

}  // namespace

std::optional<AnswerDocument> readAnswerDocument(std::string_view body) {
    if (body.size() > kMaximumAnswerBytes) return std::nullopt;
    body = withoutBlanksBeforeDeclaration(body);
    const Parser parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
    if (!parser) throw std::bad_alloc();
    XML_Parser p = parser.get();
    Reading reading(p);
    XML_SetUserData(p, &reading);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    XML_SetStartDoctypeDeclHandler(p, onDoctype);
    XML_SetEntityDeclHandler(p, onEntityDeclaration);
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    const auto status = XML_Parse(p, body.data(), static_cast<int>(body.size()), XML_TRUE);
    if (status != XML_STATUS_OK) {
        if (XML_GetErrorCode(p) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        return std::nullopt;
    }
    return reading.document();
}

}  // namespace zd::academic

/*
 * Runs expat over one part held in memory and passes its events to an XmlPartReader, with element
 * and attribute names stripped of their namespace. expat calls plain functions, so a Context on
 * the stack carries the reader and the parser to them. Malformed XML and any document type
 * declaration end in an Error that names the part.
 */
#include "platform/sheets/xml_part.h"

#include <expat.h>

#include <memory>

#include "platform/core/error.h"

namespace zd::sheets {
namespace {

// XML does not allow this character in a document, so in a name it can only be the one expat puts
// between namespace and local name.
constexpr char kNamespaceSeparator = '\x1f';

std::string_view localName(const XML_Char* name) {
    const std::string_view full(name);
    const std::size_t separator = full.rfind(kNamespaceSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

struct Context {
    XmlPartReader& reader;
    XML_Parser parser;
    bool doctype = false;
};

}  // namespace

std::string attribute(const XmlAttributes& attributes, std::string_view name) {
    // A missing attribute and an empty one look the same to the caller.
    for (const auto& [key, value] : attributes)
        if (key == name) return value;
    return {};
}

void readXmlPart(std::string_view xml, const std::string& part, XmlPartReader& reader) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreateNS("UTF-8", kNamespaceSeparator), &XML_ParserFree);
    if (!parser) throw Error("No hay memoria para leer el libro.");
    Context context{reader, parser.get()};
    XML_SetUserData(parser.get(), &context);
    XML_SetStartDoctypeDeclHandler(
        parser.get(), [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            auto* c = static_cast<Context*>(data);
            c->doctype = true;
            // Stops for good at the start of the declaration, before the entities it may declare
            // are read. XML_Parse then reports an error, and the flag lets the message give the
            // real reason.
            XML_StopParser(c->parser, XML_FALSE);
        });
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            XmlAttributes list;
            // expat lists names and values in turn, ended by a null name.
            for (int i = 0; attributes[i]; i += 2)
                list.emplace_back(std::string(localName(attributes[i])), attributes[i + 1]);
            static_cast<Context*>(data)->reader.start(localName(name), list);
        },
        [](void* data, const XML_Char* name) {
            static_cast<Context*>(data)->reader.end(localName(name));
        });
    // One text may arrive in several calls, so readers must append rather than assign.
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* s, int length) {
        static_cast<Context*>(data)->reader.text(
            std::string_view(s, static_cast<std::size_t>(length)));
    });
    // One call per piece of at most INT_MAX bytes; the last one ends the document.
    constexpr std::size_t kPiece = 1 << 30;
    std::size_t at = 0;
    // Runs once even for an empty part, so that expat reports the missing root element. `last`
    // also makes a document cut short an error.
    do {
        const std::size_t length = std::min(kPiece, xml.size() - at);
        const bool last = at + length == xml.size();
        if (XML_Parse(parser.get(), xml.data() + at, static_cast<int>(length), last) !=
                XML_STATUS_OK ||
            context.doctype) {
            const std::string detail = context.doctype
                                           ? "document type declaration"
                                           : XML_ErrorString(XML_GetErrorCode(parser.get()));
            throw Error("La parte '" + part + "' del libro no es un XML que se pueda leer.",
                        detail);
        }
        at += length;
    } while (at < xml.size());
}

}  // namespace zd::sheets

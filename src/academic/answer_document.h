#pragma once
// The academic system's answer document, read with expat:
//
//   <RESPUESTA><CODIGO>0</CODIGO><ERROR></ERROR></RESPUESTA>
//
// Read as XML says: an optional declaration and byte order mark (UTF-8 or UTF-16), comments
// and processing instructions anywhere, attributes ignored, CDATA sections, character
// references and the five predefined entities as the text they stand for. Elements are
// matched by local name, in any namespace or none; CODIGO and ERROR count only as children of
// the root, each at most once, holding text only; other children are ignored. A document
// type declaration is refused (no entity of the answer's own ever expands). White space
// before the XML declaration is tolerated, as a peer may print a line break first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zd::academic {

// Bytes of an answer's body the client accepts; larger answers never reach the reader.
inline constexpr std::size_t kMaximumAnswerBytes = 1024 * 1024;

struct AnswerDocument {
    std::string code;   // CODIGO's text, trimmed of XML white space; "" when absent or empty
    std::string error;  // ERROR's text, the same way
};

// nullopt when the body is not a well-formed RESPUESTA document as above, or is larger than
// kMaximumAnswerBytes. Texts in UTF-8 whatever the document's encoding. Pure; does not throw
// but std::bad_alloc.
std::optional<AnswerDocument> readAnswerDocument(std::string_view body);

}  // namespace zd::academic

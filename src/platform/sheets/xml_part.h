#pragma once
// One XML part of a workbook read with expat, elements and attributes known by their local
// names (whatever prefix their namespace has in the file). A document type declaration
// refuses the part, so no entity can expand; text arrives as UTF-8 in pieces.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zd::sheets {

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;  // local name, value

class XmlPartReader {
public:
    virtual ~XmlPartReader() = default;
    virtual void start(std::string_view element, const XmlAttributes& attributes) = 0;
    virtual void end(std::string_view element) = 0;
    virtual void text(std::string_view piece) = 0;
};

// The value of attribute `name`; empty when absent.
std::string attribute(const XmlAttributes& attributes, std::string_view name);

// Throws zd::Error naming the part (the parser's text as the detail) when it is not XML.
void readXmlPart(std::string_view xml, const std::string& part, XmlPartReader& reader);

}  // namespace zd::sheets

#include "module/sync/contract_message.h"

#include <string_view>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {

namespace {

// U+FFFE and U+FFFF, which no XML document may hold, in UTF-8.
bool isNonCharacterAt(std::string_view text, std::size_t at) {
    return text.substr(at, 2) == "\xEF\xBF" && at + 2 < text.size() &&
           (text[at + 2] == '\xBE' || text[at + 2] == '\xBF');
}

// A value as XML element text that an XML reader gives back unchanged: & < > as entities, a
// carriage return as a character reference (a reader would turn a bare one into a line
// feed); the characters XML cannot carry at all (control characters other than tab, line
// feed and carriage return; U+FFFE, U+FFFF) are left out.
std::string xmlText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '\r') {
            out += "&#13;";
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
            continue;
        } else if (isNonCharacterAt(value, i)) {
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string element(std::string_view tag, std::string_view value) {
    std::string text = "<";
    text += tag;
    text += '>';
    text += xmlText(value);
    text += "</";
    text += tag;
    text += '>';
    return text;
}

// Only the first character counts: "HORA" gives HOC, while "hora" matches no case and gives "h".
std::string dedication(const std::string& payType) {
    const std::string first = leftChars(payType, 1);
    if (first == "C") return "TCO";
    if (first == "H") return "HOC";
    if (first == "M") return "MET";
    if (first == "P") return "TPA";
    return trim(first);
}

// Tested first so that a missing date gives empty text instead of being formatted as a date.
std::string dateText(DateTime value) {
    return value.isZero() ? std::string() : dateToText(value);
}

}  // namespace

std::string contractUpdateMessage(const TDocente& docente, int headerCodCado,
                                  const std::string& headerNroCont) {
    return "<ACTUALIZA_CONTRATO>" + element("DNI", floatToText(docente.COD_EMPL)) +
           element("SAA_CODNUM", docente.IND_ACTI == "A" ? "1" : "0") +
           element("CEN_CODNUM", docente.COD_CENT) + element("DEP_CODALF", docente.COD_DPTO) +
           element("ACO_CODALF", docente.COD_AREA) +
           element("CTG_CODALF", std::to_string(headerCodCado)) +
           element("DED_CODNUM", dedication(docente.TIP_REMU)) +
           element("DATALTA", dateText(docente.FEC_INIC)) +
           element("DATBAJA", dateText(docente.FEC_FINA)) +
           element("CON_CODNUM", trim(headerNroCont)) + "</ACTUALIZA_CONTRATO>";
}

}  // namespace zd::module

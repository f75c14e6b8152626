/*
 * Builds the contract-update text by joining elements in a fixed order. The category and contract
 * number come from the header arguments, the other values from the teacher's record.
 */
#include "module/sync/contract_message.h"

#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {

namespace {

// Only the value is escaped; the tag goes in as given, so it must already be a valid element name.
std::string element(std::string_view tag, std::string_view value) {
    std::string text = "<";
    text += tag;
    text += '>';
    text += escapeXmlText(value);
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

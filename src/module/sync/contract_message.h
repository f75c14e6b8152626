#pragma once
// The contract-update message (the text `ArmarXmlContrato` produces): one XML element
// ACTUALIZA_CONTRATO with no declaration, no blanks and no line breaks between elements:
//
//   <ACTUALIZA_CONTRATO><DNI>…</DNI><SAA_CODNUM>1|0</SAA_CODNUM><CEN_CODNUM>…</CEN_CODNUM>
//   <DEP_CODALF>…</DEP_CODALF><ACO_CODALF>…</ACO_CODALF><CTG_CODALF>…</CTG_CODALF>
//   <DED_CODNUM>…</DED_CODNUM><DATALTA>…</DATALTA><DATBAJA>…</DATBAJA>
//   <CON_CODNUM>…</CON_CODNUM></ACTUALIZA_CONTRATO>
//
// DNI: `COD_EMPL` in the general 15-significant-digit form (a whole number has no decimals).
// SAA_CODNUM: 1 when `IND_ACTI` is exactly "A", else 0. CEN, DEP, ACO: the codes untrimmed.
// CTG_CODALF: the header's category in decimal. DED_CODNUM: by the first character of
// `TIP_REMU`, case-sensitive: C→TCO, H→HOC, M→MET, P→TPA, any other → that character
// without blanks (so a blank pay type gives an empty element). DATALTA / DATBAJA: the dates
// in the process short date format; a zero date (no date) gives an empty element. CON_CODNUM:
// the header's contract number without blanks or control characters at either end.
//
// Every value is written so that an XML reader gives it back unchanged: & → &amp;, < → &lt;,
// > → &gt;, a carriage return → &#13; (quotes are left as they are: they need no escape in
// element text). Characters XML cannot carry at all (control characters other than tab, line
// feed and carriage return; U+FFFE, U+FFFF) are left out, so the message is always a
// well-formed document. Values without any of those characters are sent exactly as they are.
#include <string>

#include "module/sync/docente.h"

namespace zd::module {

// headerCodCado and headerNroCont are read from the header when the message is built (right
// after the header was saved they equal the record's own values). Pure; does not throw.
std::string contractUpdateMessage(const TDocente& docente, int headerCodCado,
                                  const std::string& headerNroCont);

}  // namespace zd::module

#pragma once
// The number separators of the format settings follow the workstation's locale when it is
// a Spanish one: es_CO and es_ES show "$2.323.200,00" and "1,5", es_MX keeps "." and ",".
// Any other locale (C included) leaves the settings as they are. The currency symbol is
// not the workstation's: amounts are in the company's currency wherever the clerk sits.
class QLocale;

namespace zd::widgets {

// True when the separators were taken from `workstation` (QLocale::system() at start-up).
bool followWorkstationNumbers(const QLocale& workstation);

}  // namespace zd::widgets

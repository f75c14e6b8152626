#pragma once
// `TDocente`: the contract record sent to the academic system, captured from the header and
// its payroll contract at every header save for which the academic service is configured.
#include <cstdint>
#include <string>

#include "platform/core/datetime.h"

namespace zd::module {

struct TDocente {
    double COD_EMPL = 0.0;      // teacher identification, a whole number
    std::string NRO_CONT;       // contract number as stored (blank-filled to 12)
    std::string IND_ACTI;       // "A" active, "I" inactive
    std::string COD_CENT;       // centre code, as stored
    std::string COD_AREA;       // area code, as stored
    std::string COD_DPTO;       // department code, as stored
    std::int16_t COD_CADO = 0;  // category
    std::string TIP_REMU;       // the contract's pay type (one character) followed by one blank
    DateTime FEC_INIC;          // the contract's entry date
    DateTime FEC_FINA;          // the contract's expiry date; 0 = none
};

}  // namespace zd::module

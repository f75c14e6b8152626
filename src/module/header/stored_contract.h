#pragma once
// A contract as the database holds it now — its schedule header and its payroll contract —
// checked as a header save checks them, and the update message built from it. The retry
// from the history sends it, and so does the update that waits for a transaction's commit
// (the values as committed).
#include <string>

#include "module/sync/docente.h"

namespace zd::module {

class HeaderRules;

struct StoredContract {
    TDocente docente;  // as a header save captures it
    // The contract-update message (contract_message.h); throws zd::Error for a value the
    // message cannot hold.
    std::string message() const;
};

// Throws zd::Error when the contract has no schedule header, or a value the update needs is
// missing (the message of a header save); server errors as the connection raises them.
StoredContract storedContract(HeaderRules& dm, double teacher, const std::string& contract);

}  // namespace zd::module

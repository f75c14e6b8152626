#pragma once
// The lines of several schedule headers added at once (a company's sheet read back): each
// header's drafts entered as line_batch.h enters them, with that header current, all of
// them in one server transaction or none; then the effects of a line save once for each
// header, as after its own batch. Afterwards the header that was current is current again
// and its lines are read again.
#include <vector>

#include "module/lines/line_batch.h"
#include "platform/core/value.h"

namespace zd::module {

class DataModuleCore;

struct HeaderDrafts {
    std::vector<Value> key;  // COD_EMPR, COD_EMPL, NRO_CONT of a header of the header set
    std::vector<LineDraft> drafts;
};

// Requires the header and its lines in browse state; a header missing from the header set
// refuses its drafts. Every draft is tried, as in saveLineBatch; after a refusal the
// transaction is rolled back. A transaction already open is refused with the server's error.
BatchOutcome saveHeaderBatches(DataModuleCore& dm, const std::vector<HeaderDrafts>& headers);

}  // namespace zd::module

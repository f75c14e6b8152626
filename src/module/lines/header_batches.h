#pragma once
// The lines of several schedule headers added at once (a company's sheet read back), in the
// steps of line_batch.h taken for the whole file:
//  1. every header's drafts entered with that header current and let go; nothing is sent;
//  2. before any transaction opens, one clash question for the whole file — each line
//     against its teacher's stored lines and against the file's earlier lines of the same
//     teacher, whatever their contract — then, header by header, the expiry-date question;
//  3. one server transaction: every header's lines stored (one request a header), its
//     weekly hours and base salary and the expiry date agreed to. Any refusal rolls all of
//     it back;
//  4. after the commit: the header refresh, then each contract's update once (afterCommit).
// Afterwards the header that was current is current again and its lines are read again.
#include <vector>

#include "module/lines/line_batch.h"
#include "platform/core/value.h"

namespace zd::module {

class LineRules;

struct HeaderDrafts {
    std::vector<Value> key;  // COD_EMPR, COD_EMPL, NRO_CONT of a header of the header set
    std::vector<LineDraft> drafts;
};

// Requires the header and its lines in browse state; a header missing from the header set
// refuses its drafts. Every draft is tried, as in saveLineBatch. A header refused with its
// new totals is reported on its first row, column "Horario". A clash answered No raises
// zd::Abort with nothing stored; a transaction already open is refused with the server's
// error.
BatchOutcome saveHeaderBatches(LineRules& dm, const std::vector<HeaderDrafts>& headers);

}  // namespace zd::module

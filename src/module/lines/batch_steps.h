#pragma once
// The steps a batch of new lines takes with the current header (line_batch.h), shared by the
// batch of one header and the batch of several (header_batches.h). Every step keeps the
// line set's own save hooks (its clash check, its save effects) held while it enters lines,
// and leaves the set in browse state.
#include <vector>

#include "module/lines/batch_clashes.h"
#include "module/lines/line_batch.h"
#include "platform/core/value.h"

namespace zd::db {
class ClientDataSet;
}

namespace zd::module {

class LineRules;

inline constexpr const char* kBatchTransactionEnded =
    "La transacción terminó antes de guardar todas las líneas; no se guardó ninguna.";

struct TriedDrafts {
    std::vector<LineRefusal> refusals;
    std::vector<BatchLine> lines;  // each draft without a refusal, as it would be stored
};

// Step 1: every draft entered as a new line of the current header and let go; nothing is
// sent.
TriedDrafts tryDrafts(db::ClientDataSet& lines, const std::vector<LineDraft>& drafts);

// Step 3, inside the caller's transaction: every draft entered and saved. Stops once the
// server has ended the transaction (a lost connection), since a further line would be stored
// on its own; the caller tells that apart by the connection's inTransaction().
std::vector<LineRefusal> saveDrafts(db::ClientDataSet& lines, const std::vector<LineDraft>& drafts);

// The stored lines a new line of the current header may clash with: the header's own lines as
// the line set holds them and the active lines of the teacher's other active contracts, with
// their subject names. One request.
std::vector<TeachingLine> clashCandidates(LineRules& dm);

// The clash question for `clashes`, when there are any; No raises zd::Abort.
void confirmBatchClashes(const std::vector<BatchClash>& clashes);

// The latest last date among the batch's lines; null when none has one.
Value latestLastDate(const std::vector<BatchLine>& batch);

}  // namespace zd::module

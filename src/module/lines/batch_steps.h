#pragma once
// The steps a batch of new lines takes with the current header (line_batch.h), shared by the
// batch of one header and the batch of several (header_batches.h). Lines are built without
// the line set (line_entry.h), never posted: the set's save hooks (its clash check, its save
// effects) do not run; the batch has them once. Every step leaves the set in browse state.
#include <functional>
#include <vector>

#include "module/lines/batch_clashes.h"
#include "module/lines/line_batch.h"
#include "platform/connection/connection.h"
#include "platform/connection/transaction_scope.h"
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
    // The same lines as the line set would send them, in the same order.
    server::NewRows inserts;
};

// Step 1: every draft built as a new line of the current header through the rules of typing
// (line_entry.h), in the line set's field order, and taken as the set would send it (its
// required fields checked too); nothing is sent and the set is not touched.
TriedDrafts tryDrafts(LineRules& rules, const std::vector<LineDraft>& drafts);

// Step 3, inside the caller's transaction: the tried lines stored, in one request
// (Connection::insertAll). A refusal names its line's row. A lost connection ends the
// transaction, which the caller tells apart by the connection's inTransaction(). The
// identities the server gave the lines go into `ids`; the line set does not hold them yet
// (DataSet::addPostedRows, after the commit).
std::vector<LineRefusal> storeDrafts(db::ClientDataSet& lines, const TriedDrafts& tried,
                                     std::vector<std::int64_t>& ids);

// The end of step 3, its lines stored: unless something was refused already, the connection
// still in the transaction (else kBatchTransactionEnded), then `beforeCommit` (the header's
// totals), then the commit. What refuses them joins `refusals` as the header's (row 0); a
// refusal leaves the transaction for its scope to roll back.
void commitBatch(server::Connection& server, server::TransactionScope& transaction,
                 std::vector<LineRefusal>& refusals,
                 const std::function<void()>& beforeCommit = nullptr);

// The stored lines a new line of the current header may clash with: the header's own lines as
// the line set holds them and the active lines of the teacher's other active contracts, with
// their subject names. One request.
std::vector<TeachingLine> clashCandidates(LineRules& dm);

// The clash question for `clashes`, when there are any; No raises zd::Abort.
void confirmBatchClashes(const std::vector<BatchClash>& clashes);

// The latest last date among the batch's lines; null when none has one.
Value latestLastDate(const std::vector<BatchLine>& batch);

}  // namespace zd::module

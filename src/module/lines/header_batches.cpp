/*
 * Stores new lines for several schedule headers as one unit: either all are committed or none.
 * Every draft is first tried under its own header, then the clash and expiry questions are asked,
 * and only then does a transaction insert the lines and update each header's totals. The steps
 * work on whichever header is current, so each loop moves the header set before calling them.
 * Every way out, by return or by exception, goes through backToOriginal, which returns to the
 * header that was current at the start.
 */
#include "module/lines/header_batches.h"

#include <map>
#include <string>

#include "module/lines/batch_steps.h"
#include "module/lines/line_rules.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/error.h"

namespace zd::module {
namespace {

constexpr const char* kHeaderKey = "COD_EMPR;COD_EMPL;NRO_CONT";
constexpr const char* kMissingHeader = "El horario de la fila no está entre los consultados.";

std::vector<Value> currentKey(const db::DataSet& header) {
    return {header.fieldValue("COD_EMPR"), header.fieldValue("COD_EMPL"),
            header.fieldValue("NRO_CONT")};
}

// Makes the header of `key` current (its lines are then open); false when the set lacks it.
bool reach(db::ClientDataSet& header, const std::vector<Value>& key) {
    return header.locate(kHeaderKey, key);
}

// A header of the file that is in the header set, with what the questions agreed to.
struct Reached {
    // Points into the caller's vector, which must outlive this object.
    const HeaderDrafts* batch;
    TriedDrafts tried;  // its lines as they would be stored and sent
    Value agreedExpiry;
};

// Step 2's clash question: each header's lines against its candidates and against the
// file's earlier lines of the same teacher (other contracts' included).
void askAboutClashes(LineRules& dm, const std::vector<Reached>& reached) {
    std::vector<BatchClash> clashes;
    std::map<std::string, std::vector<TeachingLine>> fileLines;  // by teacher
    for (const Reached& r : reached) {
        // clashCandidates reads the teacher and contract from the current header, so the move has
        // to come first.
        reach(dm.QryDiZoduv, r.batch->key);
        std::vector<TeachingLine> stored = clashCandidates(dm);
        std::vector<TeachingLine>& earlier = fileLines[r.batch->key[1].asString()];
        stored.insert(stored.end(), earlier.begin(), earlier.end());
        const std::vector<BatchClash> found = batchClashes(r.tried.lines, stored);
        clashes.insert(clashes.end(), found.begin(), found.end());
        // Added only after the comparison above, so a header's lines are not taken as stored lines
        // against themselves. With two contracts of one teacher in the file, the second is
        // compared with the first's lines, and each such pair is met once.
        for (const BatchLine& line : r.tried.lines) earlier.push_back(line.line);
    }
    confirmBatchClashes(clashes);
}

}  // namespace

BatchOutcome saveHeaderBatches(LineRules& dm, const std::vector<HeaderDrafts>& headers) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    if (header.state() != db::DataSetState::Browse || header.isEmpty())
        throw Error("Guarde o cancele el horario antes de agregarle líneas.");
    if (!lines.active() || lines.state() != db::DataSetState::Browse)
        throw Error("Guarde o cancele la línea en edición antes de agregar otras.");
    server::Connection& server = *lines.remoteServer;
    const std::vector<Value> original = currentKey(header);
    // The line set is closed and opened again because the inserts go straight to the server and
    // the set does not hold them.
    const auto backToOriginal = [&] {
        reach(header, original);
        lines.close();
        lines.open();
    };

    BatchOutcome outcome;
    std::vector<Reached> reached;
    try {
        for (const HeaderDrafts& batch : headers) {
            if (batch.drafts.empty()) continue;
            if (!reach(header, batch.key)) {
                // One refusal per draft, so each row of the missing header is reported; the other
                // headers are still tried.
                for (const LineDraft& draft : batch.drafts)
                    outcome.refusals.push_back({draft.row, {}, kMissingHeader});
                continue;
            }
            TriedDrafts tried = tryDrafts(dm, batch.drafts);
            outcome.refusals.insert(outcome.refusals.end(), tried.refusals.begin(),
                                    tried.refusals.end());
            tried.refusals.clear();
            reached.push_back({&batch, std::move(tried), {}});
        }
        // The questions wait until no draft is refused, and come before the transaction opens, so
        // none is held while the user decides. A No raises Abort, which leaves through the catch
        // below with nothing sent.
        if (outcome.refusals.empty() && !reached.empty()) {
            askAboutClashes(dm, reached);
            for (Reached& r : reached) {
                reach(header, r.batch->key);
                r.agreedExpiry = dm.askBatchExpiry(latestLastDate(r.tried.lines));
            }
        }
    } catch (...) {
        backToOriginal();
        throw;
    }
    if (!outcome.refusals.empty() || reached.empty()) {
        backToOriginal();
        return outcome;
    }

    // A rolled-back transaction leaves the client's headers with the totals it posted: the
    // header set is read again.
    auto undo = [&] {
        // Work queued to run after the commit must not run for lines that were rolled back.
        dm.afterCommit.drop();
        header.close();
        header.open();
        backToOriginal();
    };
    try {
        server::TransactionScope transaction(server);
        for (const Reached& r : reached) {
            reach(header, r.batch->key);
            std::vector<std::int64_t> ids;  // the lines are read again afterwards
            std::vector<LineRefusal> refused = storeDrafts(lines, r.tried, ids);
            outcome.refusals.insert(outcome.refusals.end(), refused.begin(), refused.end());
            // A lost connection has already ended the transaction; further inserts would run
            // outside it.
            if (!server.inTransaction()) break;
            // After a refusal the remaining headers still send their lines, so their refusals are
            // reported too, but totals are skipped since nothing will be committed.
            if (!outcome.refusals.empty()) continue;
            try {
                dm.batchTotals(r.agreedExpiry);
            } catch (const Error& e) {
                outcome.refusals.push_back({r.batch->drafts.front().row, "Horario", e.message()});
            }
        }
        // The totals were posted header by header in the loop, so no beforeCommit step is passed.
        commitBatch(server, transaction, outcome.refusals);
    } catch (...) {
        undo();
        throw;
    }
    // The transaction's scope has closed by now, so the headers undo reads again are those after
    // the rollback.
    if (!outcome.refusals.empty()) {
        undo();
        return outcome;
    }
    for (const Reached& r : reached) outcome.saved += static_cast<int>(r.batch->drafts.size());

    std::optional<Error> refreshFailure;
    // The lines are committed from here on, so a failed refresh is handed back in the outcome
    // beside the saved count instead of being thrown, which would read as a failed save. The
    // queued work runs even when the refresh failed.
    try {
        backToOriginal();
        dm.refreshHeaderSet();
    } catch (const Error& e) {
        refreshFailure = e;
    }
    outcome.afterCommitFailure = joinedErrors(refreshFailure, dm.afterCommit.run());
    return outcome;
}

}  // namespace zd::module

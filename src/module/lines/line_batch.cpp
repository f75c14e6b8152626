/*
 * Turns drafts into stored lines of the current header and keeps the client's sets in step with
 * the outcome. tryDrafts yields both the plain lines that the two questions read and the rows
 * added to the line set at the end; storeDrafts fills the ids that go with those rows. Up to the
 * commit, a failure or a refusal goes through the same undo. After it, an Error is reported in the
 * outcome instead, because the lines are already stored.
 */
#include "module/lines/line_batch.h"

#include "module/lines/batch_steps.h"
#include "module/lines/line_rules.h"
#include "module/lines/sheet_cell_entry.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/error.h"
#include "platform/db/field.h"

namespace zd::module {
namespace {

// The set is closed first so that opening it reads the lines afresh; the clerk's place among them
// is not kept here.
void reread(db::ClientDataSet& lines) {
    lines.close();
    lines.open();
}

}  // namespace

void FieldInput::assign(const Value& value) {
    field_.setValue(value);
}

void FieldInput::typeText(const std::string& text) {
    field_.setText(text);
}

void enterCell(const LineCell& cell, CellInput& input) {
    if (cell.sheetCell)
        enterSheetCell(*cell.sheetCell, input);
    else
        input.assign(cell.value);
}

// The rule matters only to a sheet's cell; a plain value is assigned as in the overload above.
void enterCell(const LineCell& cell, CellInput& input, SheetFieldRule rule) {
    if (cell.sheetCell)
        enterSheetCell(*cell.sheetCell, input, rule);
    else
        input.assign(cell.value);
}

std::string refusalsText(const std::vector<LineRefusal>& refusals) {
    constexpr std::size_t kShown = 40;
    std::string text;
    for (std::size_t i = 0; i < refusals.size() && i < kShown; ++i) {
        const LineRefusal& r = refusals[i];
        if (!text.empty()) text += "\n";
        text += (r.row == 0 ? std::string("Horario") : "Fila " + std::to_string(r.row)) +
                (r.column.empty() ? "" : ", " + r.column) + ": " + r.message;
    }
    // With 43 refusals the loop stops after 40 and this adds "... y 3 más."; with exactly 40
    // nothing is added.
    if (refusals.size() > kShown)
        text += "\n... y " + std::to_string(refusals.size() - kShown) + " más.";
    return text;
}

BatchOutcome saveLineBatch(LineRules& dm, const std::vector<LineDraft>& drafts) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    if (header.state() != db::DataSetState::Browse || header.isEmpty())
        throw Error("Guarde o cancele el horario antes de agregarle líneas.");
    if (!lines.active() || lines.state() != db::DataSetState::Browse)
        throw Error("Guarde o cancele la línea en edición antes de agregar otras.");
    server::Connection& server = *lines.remoteServer;

    BatchOutcome outcome;
    const int linesBefore = lines.recordCount();
    TriedDrafts tried = tryDrafts(dm, drafts);
    outcome.refusals = std::move(tried.refusals);
    // No drafts is not an error: nothing is asked or sent, and saved stays 0.
    if (!outcome.refusals.empty() || drafts.empty()) return outcome;

    // Both questions wait for the clerk, so they come before the transaction, which would
    // otherwise stay open meanwhile.
    confirmBatchClashes(batchClashes(tried.lines, clashCandidates(dm)));
    const Value agreedExpiry = dm.askBatchExpiry(latestLastDate(tried.lines));

    const auto headerBefore = header.checkpoint();
    auto undo = [&] {  // nothing of the batch is stored: the client follows
        dm.afterCommit.drop();
        header.returnTo(*headerBefore);
        reread(lines);
    };
    std::vector<std::int64_t> ids;  // of the lines stored
    try {
        // Opened inside the try, so that a refusal to open is undone too. The scope ends before
        // undo runs, so the lines are not read again within it.
        server::TransactionScope transaction(server);
        outcome.refusals = storeDrafts(lines, tried, ids);
        commitBatch(server, transaction, outcome.refusals, [&] { dm.batchTotals(agreedExpiry); });
    } catch (...) {
        undo();
        throw;
    }
    if (!outcome.refusals.empty()) {
        undo();
        return outcome;
    }
    outcome.saved = static_cast<int>(drafts.size());

    std::optional<Error> refreshFailure;
    try {
        // The set takes the lines as their posts would have, unless the header set, and the
        // lines with it, were read again (or a handler read the lines meanwhile: read again).
        if (!dm.refreshHeaderSet()) {
            // An unchanged count means the set does not hold the new lines yet. With 5 lines
            // before and 3 stored, a set already read again shows 8, and adding the rows would
            // show those 3 twice.
            if (lines.active() && lines.state() == db::DataSetState::Browse &&
                lines.recordCount() == linesBefore)
                lines.addPostedRows(std::move(tried.inserts), ids);
            else
                reread(lines);
        }
    } catch (const Error& e) {
        // Kept rather than thrown, so that the contract update waiting in afterCommit still runs;
        // both errors are joined below.
        refreshFailure = e;
    }
    outcome.afterCommitFailure = joinedErrors(refreshFailure, dm.afterCommit.run());
    return outcome;
}

}  // namespace zd::module

#include "module/lines/line_batch.h"

#include <algorithm>

#include "module/lines/batch_clashes.h"
#include "module/lines/line_rules.h"
#include "module/lines/teacher_lines.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/error.h"
#include "platform/db/scoped_hook.h"
#include "suite/services/dialogs.h"

namespace zd::module {
namespace {

constexpr const char* kNotConfirmed = "No se confirmó el guardado de la línea.";
constexpr const char* kTransactionEnded =
    "La transacción terminó antes de guardar todas las líneas; no se guardó ninguna.";

// The line set's own save hooks stay off while the batch enters its lines: the clash
// question and the line-save effects run once for the batch, not per line (a cancelled
// draft would otherwise save the header, a saved one ask about the expiry each time).
struct LineSaveHooksHeld {
    explicit LineSaveHooksHeld(db::DataSet& lines)
        : beforePost(lines.beforePost, nullptr),
          afterPost(lines.afterPost, nullptr),
          afterCancel(lines.afterCancel, nullptr) {}
    db::ScopedHook<db::DataSetEvent> beforePost, afterPost, afterCancel;
};

// Enters the draft as a new line, then saves it (save) or reads it and lets it go (the
// first pass: nothing is sent, `entered` gets the line as it would be stored).
std::vector<LineRefusal> enter(db::ClientDataSet& lines, const LineDraft& draft, bool save,
                               std::vector<BatchLine>* entered = nullptr) {
    std::vector<const LineCell*> cells;
    for (const LineCell& cell : draft.cells) cells.push_back(&cell);
    // In the set's field order, as the grid is filled: a start hour before its end hour.
    std::stable_sort(cells.begin(), cells.end(), [&](const LineCell* a, const LineCell* b) {
        return lines.fieldByName(a->field).index() < lines.fieldByName(b->field).index();
    });
    std::vector<LineRefusal> refusals;
    lines.append();
    for (const LineCell* cell : cells) {
        try {
            cell->enter(lines.fieldByName(cell->field));
        } catch (const Abort&) {
            refusals.push_back({draft.row, cell->column, kNotConfirmed});
        } catch (const Error& e) {
            refusals.push_back({draft.row, cell->column, e.message()});
        }
    }
    if (refusals.empty() && !save && entered)
        entered->push_back({draft.row, currentTeachingLine(lines)});
    if (refusals.empty() && save) {
        try {
            lines.post();
            return refusals;
        } catch (const Abort&) {
            refusals.push_back({draft.row, {}, kNotConfirmed});
        } catch (const Error& e) {
            refusals.push_back({draft.row, {}, e.message()});
        }
    }
    lines.cancel();
    return refusals;
}

void reread(db::ClientDataSet& lines) {
    lines.close();
    lines.open();
}

// The clash question, once for the batch; No raises zd::Abort.
void askAboutClashes(LineRules& dm, const std::vector<BatchLine>& batch) {
    db::ClientDataSet& lines = dm.QryNmDdhod;
    std::vector<TeachingLine> stored = linesOf(lines);
    const TeacherLines teacher = readTeacherLines(
        *lines.remoteServer, DataModuleCore::companyCode(), dm.QryDiZoduv.fieldValue("COD_EMPL"),
        dm.QryDiZoduv.fieldValue("NRO_CONT").asString());
    stored.insert(stored.end(), teacher.otherContracts.begin(), teacher.otherContracts.end());
    for (TeachingLine& line : stored)
        if (line.subjectName.empty()) {
            const auto name = teacher.subjectNames.find(line.subject);
            if (name != teacher.subjectNames.end()) line.subjectName = name->second;
        }
    const std::vector<BatchClash> clashes = batchClashes(batch, stored);
    if (!clashes.empty() && !suite::dialogs().confirm(batchClashQuestion(clashes))) throw Abort();
}

// The latest last date among the batch's lines; null when none has one.
Value latestLastDate(const std::vector<BatchLine>& batch) {
    std::optional<double> latest;
    for (const BatchLine& entry : batch)
        if (entry.line.lastDate && (!latest || *entry.line.lastDate > *latest))
            latest = entry.line.lastDate;
    return latest ? Value(DateTime(*latest)) : Value();
}

}  // namespace

std::string refusalsText(const std::vector<LineRefusal>& refusals) {
    constexpr std::size_t kShown = 40;
    std::string text;
    for (std::size_t i = 0; i < refusals.size() && i < kShown; ++i) {
        const LineRefusal& r = refusals[i];
        if (!text.empty()) text += "\n";
        text += (r.row == 0 ? std::string("Horario") : "Fila " + std::to_string(r.row)) +
                (r.column.empty() ? "" : ", " + r.column) + ": " + r.message;
    }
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
    std::vector<BatchLine> batch;
    {
        const LineSaveHooksHeld held(lines);
        for (const LineDraft& draft : drafts) {
            std::vector<LineRefusal> refused = enter(lines, draft, false, &batch);
            outcome.refusals.insert(outcome.refusals.end(), refused.begin(), refused.end());
        }
    }
    if (!outcome.refusals.empty() || drafts.empty()) return outcome;

    askAboutClashes(dm, batch);
    const Value agreedExpiry = dm.askBatchExpiry(latestLastDate(batch));

    const auto headerBefore = header.checkpoint();
    auto undo = [&] {  // nothing of the batch is stored: the client follows
        dm.afterCommit.drop();
        header.returnTo(*headerBefore);
        reread(lines);
    };
    try {
        server::TransactionScope transaction(server);
        {
            const LineSaveHooksHeld held(lines);
            for (const LineDraft& draft : drafts) {
                std::vector<LineRefusal> refused = enter(lines, draft, true);
                outcome.refusals.insert(outcome.refusals.end(), refused.begin(), refused.end());
                // A transaction the server ended (a lost connection) is over: a further line
                // would be stored on its own, outside it.
                if (!server.inTransaction()) break;
            }
        }
        if (outcome.refusals.empty() && !server.inTransaction())
            outcome.refusals.push_back({0, {}, kTransactionEnded});
        if (outcome.refusals.empty()) {
            try {
                dm.batchTotals(agreedExpiry);
                transaction.commit();
            } catch (const Error& e) {
                outcome.refusals.push_back({0, {}, e.message()});
            }
        }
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
        dm.refreshHeaderSet();
    } catch (const Error& e) {
        refreshFailure = e;
    }
    outcome.afterCommitFailure = joinedErrors(refreshFailure, dm.afterCommit.run());
    return outcome;
}

}  // namespace zd::module

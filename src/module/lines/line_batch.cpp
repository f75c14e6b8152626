#include "module/lines/line_batch.h"

#include <algorithm>

#include "module/data/data_module_core.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/error.h"

namespace zd::module {
namespace {

constexpr const char* kNotConfirmed = "No se confirmó el guardado de la línea.";

// The line set's own save effects stay off while the batch enters its lines: a cancelled
// draft would otherwise save the header, a saved one ask about the expiry each time.
class EffectsPaused {
public:
    explicit EffectsPaused(db::DataSet& lines)
        : lines_(lines), afterPost_(lines.afterPost), afterCancel_(lines.afterCancel) {
        lines_.afterPost = nullptr;
        lines_.afterCancel = nullptr;
    }
    ~EffectsPaused() {
        lines_.afterPost = afterPost_;
        lines_.afterCancel = afterCancel_;
    }
    EffectsPaused(const EffectsPaused&) = delete;
    EffectsPaused& operator=(const EffectsPaused&) = delete;

private:
    db::DataSet& lines_;
    db::DataSetEvent afterPost_, afterCancel_;
};

std::vector<LineRefusal> enter(db::ClientDataSet& lines, const LineDraft& draft) {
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
    if (refusals.empty()) {
        try {
            lines.post();
            return refusals;
        } catch (const Abort&) {  // a warning the clerk did not accept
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

}  // namespace

std::string refusalsText(const std::vector<LineRefusal>& refusals) {
    constexpr std::size_t kShown = 40;
    std::string text;
    for (std::size_t i = 0; i < refusals.size() && i < kShown; ++i) {
        const LineRefusal& r = refusals[i];
        if (!text.empty()) text += "\n";
        text += "Fila " + std::to_string(r.row) + (r.column.empty() ? "" : ", " + r.column) + ": " +
                r.message;
    }
    if (refusals.size() > kShown)
        text += "\n... y " + std::to_string(refusals.size() - kShown) + " más.";
    return text;
}

std::vector<LineRefusal> enterLineDrafts(DataModuleCore& dm, const std::vector<LineDraft>& drafts) {
    std::vector<LineRefusal> refusals;
    EffectsPaused paused(dm.QryNmDdhod);
    for (const LineDraft& draft : drafts) {
        std::vector<LineRefusal> refused = enter(dm.QryNmDdhod, draft);
        refusals.insert(refusals.end(), refused.begin(), refused.end());
    }
    return refusals;
}

BatchOutcome saveLineBatch(DataModuleCore& dm, const std::vector<LineDraft>& drafts) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    if (header.state() != db::DataSetState::Browse || header.isEmpty())
        throw Error("Guarde o cancele el horario antes de agregarle líneas.");
    if (!lines.active() || lines.state() != db::DataSetState::Browse)
        throw Error("Guarde o cancele la línea en edición antes de agregar otras.");
    server::Connection& server = *lines.remoteServer;

    BatchOutcome outcome;
    const db::DataSetEvent effects = lines.afterPost;
    try {
        server::TransactionScope transaction(server);
        outcome.refusals = enterLineDrafts(dm, drafts);
        if (outcome.refusals.empty()) transaction.commit();
    } catch (...) {
        reread(lines);
        throw;
    }
    if (!outcome.refusals.empty()) {  // the scope rolled every line back
        reread(lines);
        return outcome;
    }
    outcome.saved = static_cast<int>(drafts.size());
    // The lines are stored; what follows is what follows any line save, with its questions
    // and its errors (a failed synchronisation of the header leaves the lines stored).
    if (!drafts.empty() && effects) effects(lines);
    return outcome;
}

}  // namespace zd::module

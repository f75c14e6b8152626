#include "module/lines/batch_steps.h"

#include <algorithm>
#include <optional>

#include "module/lines/line_rules.h"
#include "module/lines/teacher_lines.h"
#include "platform/core/error.h"
#include "platform/db/scoped_hook.h"
#include "suite/services/dialogs.h"

namespace zd::module {
namespace {

constexpr const char* kNotConfirmed = "No se confirmó el guardado de la línea.";

// The line set's own save hooks stay off while a batch enters its lines: the clash
// question and the line-save effects run once for the batch, not per line (a cancelled
// draft would otherwise save the header, a saved one ask about the expiry each time).
struct LineSaveHooksHeld {
    explicit LineSaveHooksHeld(db::DataSet& lines)
        : beforePost(lines.beforePost, nullptr),
          afterPost(lines.afterPost, nullptr),
          afterCancel(lines.afterCancel, nullptr) {}
    db::ScopedHook<db::DataSetEvent> beforePost, afterPost, afterCancel;
};

// Enters the draft as a new line, then saves it (save) or reads it and lets it go (nothing
// is sent, `entered` gets the line as it would be stored).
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

}  // namespace

TriedDrafts tryDrafts(db::ClientDataSet& lines, const std::vector<LineDraft>& drafts) {
    TriedDrafts tried;
    const LineSaveHooksHeld held(lines);
    for (const LineDraft& draft : drafts) {
        std::vector<LineRefusal> refused = enter(lines, draft, false, &tried.lines);
        tried.refusals.insert(tried.refusals.end(), refused.begin(), refused.end());
    }
    return tried;
}

std::vector<LineRefusal> saveDrafts(db::ClientDataSet& lines,
                                    const std::vector<LineDraft>& drafts) {
    std::vector<LineRefusal> refusals;
    const LineSaveHooksHeld held(lines);
    for (const LineDraft& draft : drafts) {
        std::vector<LineRefusal> refused = enter(lines, draft, true);
        refusals.insert(refusals.end(), refused.begin(), refused.end());
        if (!lines.remoteServer->inTransaction()) break;
    }
    return refusals;
}

std::vector<TeachingLine> clashCandidates(LineRules& dm) {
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
    return stored;
}

void confirmBatchClashes(const std::vector<BatchClash>& clashes) {
    if (!clashes.empty() && !suite::dialogs().confirm(batchClashQuestion(clashes))) throw Abort();
}

Value latestLastDate(const std::vector<BatchLine>& batch) {
    std::optional<double> latest;
    for (const BatchLine& entry : batch)
        if (entry.line.lastDate && (!latest || *entry.line.lastDate > *latest))
            latest = entry.line.lastDate;
    return latest ? Value(DateTime(*latest)) : Value();
}

}  // namespace zd::module

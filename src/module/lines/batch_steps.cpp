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

// A draft let go is a cancelled line, whose effects (the header's totals) would run at
// every draft: the line set's cancel hook stays off while a batch enters its lines. Nothing
// is posted, so the save hooks (the clash question, the line-save effects) do not run; the
// batch has them once.
struct CancelHookHeld {
    explicit CancelHookHeld(db::DataSet& lines) : afterCancel(lines.afterCancel, nullptr) {}
    db::ScopedHook<db::DataSetEvent> afterCancel;
};

// The line set's controls (the grid) hear nothing while the drafts come and go: each would
// otherwise show, and drop, a row per draft. They catch up when the hold ends.
struct ControlsHeld {
    explicit ControlsHeld(db::DataSet& lines) : lines(lines) { lines.disableControls(); }
    ~ControlsHeld() {
        try {
            lines.enableControls();
        } catch (...) {
            // a control that fails to catch up shows the set at its next notification
        }
    }
    ControlsHeld(const ControlsHeld&) = delete;
    ControlsHeld& operator=(const ControlsHeld&) = delete;
    db::DataSet& lines;
};

// Enters the draft as a new line, takes it as it would be stored and sent (into `tried`,
// unless refused) and lets it go: nothing is sent.
void enter(db::ClientDataSet& lines, const LineDraft& draft, TriedDrafts& tried) {
    std::vector<std::pair<db::Field*, const LineCell*>> cells;
    cells.reserve(draft.cells.size());
    for (const LineCell& cell : draft.cells)
        cells.emplace_back(&lines.fieldByName(cell.field), &cell);
    // In the set's field order, as the grid is filled: a start hour before its end hour.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.first->index() < b.first->index();
    });
    const std::size_t refusedBefore = tried.refusals.size();
    lines.append();
    for (const auto& [field, cell] : cells) {
        try {
            cell->enter(*field);
        } catch (const Abort&) {
            tried.refusals.push_back({draft.row, cell->column, kNotConfirmed});
        } catch (const Error& e) {
            tried.refusals.push_back({draft.row, cell->column, e.message()});
        }
    }
    if (tried.refusals.size() == refusedBefore) {
        try {
            lines.addRowToPost(tried.inserts);  // the required fields checked
            tried.lines.push_back({draft.row, currentTeachingLine(lines)});
        } catch (const Error& e) {
            tried.refusals.push_back({draft.row, {}, e.message()});
        }
    }
    lines.cancel();
}

}  // namespace

TriedDrafts tryDrafts(db::ClientDataSet& lines, const std::vector<LineDraft>& drafts) {
    TriedDrafts tried;
    const CancelHookHeld held(lines);
    const ControlsHeld quiet(lines);
    for (const LineDraft& draft : drafts) enter(lines, draft, tried);
    return tried;
}

std::vector<LineRefusal> storeDrafts(db::ClientDataSet& lines, const TriedDrafts& tried,
                                     std::vector<std::int64_t>& ids) {
    if (tried.inserts.rows.empty()) return {};
    std::size_t refused = 0;
    try {
        ids = lines.remoteServer->insertAll(lines.providerName, tried.inserts, &refused);
    } catch (const Error& e) {
        const int row = refused < tried.lines.size() ? tried.lines[refused].row : 0;
        return {{row, {}, e.message()}};
    }
    return {};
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

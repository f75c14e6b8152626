#include "module/lines/batch_steps.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

// The fields a draft's cells go to, in the set's field order, as the grid is filled: a start
// hour before its end hour. The drafts of one sheet mostly name the same columns: the order
// found for the draft before is taken again while it names the same fields and those are
// still the set's fields at the same places.
class CellOrder {
public:
    struct Entry {
        db::Field* field;
        int fieldIndex;
        std::size_t cell;  // its position in the draft
    };

    const std::vector<Entry>& of(db::DataSet& lines, const LineDraft& draft) {
        if (!sameAsBefore(lines, draft)) {
            names_.clear();
            order_.clear();
            for (std::size_t c = 0; c < draft.cells.size(); ++c) {
                db::Field& field = lines.fieldByName(draft.cells[c].field);
                names_.push_back(draft.cells[c].field);
                order_.push_back({&field, field.index(), c});
            }
            std::stable_sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
                return a.fieldIndex < b.fieldIndex;
            });
        }
        return order_;
    }

private:
    bool sameAsBefore(const db::DataSet& lines, const LineDraft& draft) const {
        if (draft.cells.size() != names_.size()) return false;
        for (std::size_t c = 0; c < names_.size(); ++c)
            if (draft.cells[c].field != names_[c]) return false;
        for (const Entry& e : order_)
            if (e.fieldIndex >= lines.fieldCount() || &lines.field(e.fieldIndex) != e.field ||
                e.field->name() != names_[e.cell])
                return false;
        return true;
    }

    std::vector<std::string> names_;  // the cells' fields as the draft before named them
    std::vector<Entry> order_;
};

// Enters the draft as a new line, takes it as it would be stored and sent (into `tried`,
// unless refused) and lets it go: nothing is sent.
void enter(db::ClientDataSet& lines, const LineDraft& draft, CellOrder& order, TriedDrafts& tried) {
    const std::vector<CellOrder::Entry>& cells = order.of(lines, draft);
    const std::size_t refusedBefore = tried.refusals.size();
    lines.append();
    for (const CellOrder::Entry& entry : cells) {
        const LineCell* cell = &draft.cells[entry.cell];
        try {
            cell->enter(*entry.field);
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
    CellOrder order;
    for (const LineDraft& draft : drafts) enter(lines, draft, order, tried);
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

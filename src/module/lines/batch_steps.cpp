#include "module/lines/batch_steps.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "module/lines/line_entry.h"
#include "module/lines/line_rules.h"
#include "module/lines/teacher_lines.h"
#include "platform/core/error.h"
#include "suite/services/dialogs.h"

namespace zd::module {
namespace {

constexpr const char* kNotConfirmed = "No se confirmó el guardado de la línea.";

// The fields a draft's cells go to, in the set's field order, as the grid is filled: a start
// hour before its end hour. The drafts of one sheet mostly name the same columns: the order
// found for the draft before is taken again while it names the same fields and those are
// still the set's fields at the same places.
class CellOrder {
public:
    struct Entry {
        const db::Field* field;
        int fieldIndex;
        std::size_t cell;  // its position in the draft
        SheetFieldRule rule;
    };

    const std::vector<Entry>& of(const db::DataSet& lines, const LineDraft& draft) {
        if (!sameAsBefore(lines, draft)) {
            names_.clear();
            order_.clear();
            for (std::size_t c = 0; c < draft.cells.size(); ++c) {
                const db::Field& field = lines.fieldByName(std::string(draft.cells[c].field));
                names_.emplace_back(draft.cells[c].field);
                order_.push_back({&field, field.index(), c, sheetFieldRule(field.name())});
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
            if (!same(draft.cells[c].field, names_[c])) return false;
        for (const Entry& e : order_)
            if (e.fieldIndex >= lines.fieldCount() || &lines.field(e.fieldIndex) != e.field ||
                !same(e.field->name(), names_[e.cell]))
                return false;
        return true;
    }

    // The drafts of a sheet name their fields by views of the set's own names: the same
    // text at the same place is the same name without comparing it.
    static bool same(std::string_view a, std::string_view b) {
        return (a.data() == b.data() && a.size() == b.size()) || a == b;
    }

    // The cells' fields as the draft before named them: views of texts that outlive the
    // batch (LineCell::field).
    std::vector<std::string_view> names_;
    std::vector<Entry> order_;
};

// Builds the draft as a new line of the current header and takes it as the line set would
// send it (into `tried`, unless refused).
// The subjects' names the batch's lines show (DtfNmbAsignatura), each code looked up once.
class SubjectNames {
public:
    explicit SubjectNames(LineRules& rules) : rules_(rules) {}
    const std::string& of(const Value& code) {
        const std::string* text = code.text();  // a code is a text: looked up without a copy
        const std::string key = text || code.isNull() ? std::string() : code.asString();
        const std::string_view lookedUp = text ? std::string_view(*text) : std::string_view(key);
        const auto known = names_.find(lookedUp);
        if (known != names_.end()) return known->second;
        return names_.emplace(std::string(lookedUp), rules_.subjectNameOf(code)).first->second;
    }

private:
    LineRules& rules_;
    std::map<std::string, std::string, std::less<>> names_;
};

void enter(LineRules& rules, const LineLayout& layout, const std::vector<Value>& newLine,
           const LineDraft& draft, CellOrder& order, SubjectNames& names, TriedDrafts& tried) {
    const std::vector<CellOrder::Entry>& cells = order.of(layout.lines, draft);
    const std::size_t refusedBefore = tried.refusals.size();
    PlainLine line(rules, layout, PlainLine::copyOf(newLine));
    for (const CellOrder::Entry& entry : cells) {
        const LineCell* cell = &draft.cells[entry.cell];
        try {
            PlainCellInput input(line, *entry.field);
            enterCell(*cell, input, entry.rule);
        } catch (const Abort&) {
            tried.refusals.push_back({draft.row, std::string(cell->column), kNotConfirmed});
        } catch (const Error& e) {
            tried.refusals.push_back({draft.row, std::string(cell->column), e.message()});
        }
    }
    if (tried.refusals.size() != refusedBefore) return;
    BatchLine batchLine{draft.row, line.teachingLine()};
    batchLine.line.subjectName = names.of(line.at(layout.teachingPlaces[1]));  // COD_ASIG
    try {
        layout.lines.addColumnsToPost(tried.inserts, line.takeColumns());  // required fields
        tried.lines.push_back(std::move(batchLine));
    } catch (const Error& e) {
        tried.refusals.push_back({draft.row, {}, e.message()});
    }
}

}  // namespace

TriedDrafts tryDrafts(LineRules& rules, const std::vector<LineDraft>& drafts) {
    TriedDrafts tried;
    const LineLayout layout(rules.QryNmDdhod);
    const std::vector<Value> newLine = PlainLine::newLine(rules, layout);
    CellOrder order;
    SubjectNames names(rules);
    tried.lines.reserve(drafts.size());
    for (const LineDraft& draft : drafts) enter(rules, layout, newLine, draft, order, names, tried);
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

void commitBatch(server::Connection& server, server::TransactionScope& transaction,
                 std::vector<LineRefusal>& refusals, const std::function<void()>& beforeCommit) {
    if (!refusals.empty()) return;
    if (!server.inTransaction()) {
        refusals.push_back({0, {}, kBatchTransactionEnded});
        return;
    }
    try {
        if (beforeCommit) beforeCommit();
        transaction.commit();
    } catch (const Error& e) {
        refusals.push_back({0, {}, e.message()});
    }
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

/*
 * Supplies the week picture for the current header. The teacher's lines are fetched from the
 * server only when the teacher or contract has changed, while the contract's own lines are taken
 * from the line set at each call, so unsaved edits show at once without a new request.
 */
#include "module/lines/week_lines.h"

#include "module/data/data_module_core.h"
#include "platform/core/text.h"

namespace zd::module {

WeekLines::WeekLines(DataModuleCore& dm) : WeekLines(dm, dm.QryDiZoduv, dm.QryNmDdhod) {}

std::vector<TeachingLine> WeekLines::contractLines() const {
    const db::DataSet& lines = lines_;
    if (!lines.active()) return {};
    std::vector<TeachingLine> all;
    // The edited version replaces its stored row and goes to the end of the list; for an insertion
    // the row is -1 and nothing is left out.
    if (lines.isEditing()) {
        const TeachingLine edited = currentTeachingLine(lines);
        all = linesOf(lines, edited.row);
        all.push_back(edited);
    } else {
        all = linesOf(lines);
    }
    for (TeachingLine& line : all) {
        if (!line.subjectName.empty()) continue;
        const auto name = others_.subjectNames.find(line.subject);
        if (name != others_.subjectNames.end()) line.subjectName = name->second;
    }
    // Indexing by recNo works only outside editing, when linesOf has kept each row at its own
    // position.
    if (!lines.isEditing() && !lines.isEmpty()) {
        // The current row's name is at hand even before the server's rows know its subject.
        TeachingLine& current = all[static_cast<std::size_t>(lines.recNo() - 1)];
        const std::string name = trim(lines.fieldValue("DtfNmbAsignatura").asString());
        if (!name.empty()) current.subjectName = name;
    }
    return all;
}

WeekPicture WeekLines::picture(bool showOtherContracts) {
    const db::DataSet& header = header_;
    // Without a stored header there is no teacher or contract to ask about, so the picture stays
    // empty and the server is not called.
    if (!header.active() || header.isEmpty() || header.state() == db::DataSetState::Insert)
        return weekPicture({}, {}, false);
    const Value teacher = header.fieldValue("COD_EMPL");
    const std::string contract = trim(header.fieldValue("NRO_CONT").asString());
    if (!loaded_ || teacher.asString() != teacher_ || contract != contract_) {
        others_ = readTeacherLines(*dm_.QryNmDdhod.remoteServer, DataModuleCore::companyCode(),
                                   teacher, contract);
        // The key is stored only after the read succeeds, so if it throws, the next call tries
        // again.
        teacher_ = teacher.asString();
        contract_ = contract;
        loaded_ = true;
        ++reads_;
    }
    return weekPicture(contractLines(), others_.otherContracts, showOtherContracts);
}

}  // namespace zd::module

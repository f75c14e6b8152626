// The warning before a clashing line is saved (see QryNmDdhodBeforePost in line_rules.h).
#include "module/lines/line_rules.h"
#include "module/lines/schedule_clashes.h"
#include "module/lines/teacher_lines.h"
#include "platform/core/error.h"
#include "suite/services/dialogs.h"

namespace zd::module {

void LineRules::QryNmDdhodBeforePost(db::DataSet& line) {
    // Only an untouched edit is skipped; a new line goes on to the checks even when nothing in it
    // was modified.
    if (line.state() == db::DataSetState::Edit && !line.modified()) return;
    const TeachingLine saved = currentTeachingLine(line);
    // Tested before readTeacherLines, so that a line with nothing to compare costs no server
    // request.
    if (!saved.active || saved.day == 0 || saved.spans().empty()) return;

    std::vector<TeachingLine> others = linesOf(line, saved.row);
    const TeacherLines teacher =
        readTeacherLines(*QryNmDdhod.remoteServer, companyCode(), line.fieldValue("COD_EMPL"),
                         line.fieldValue("NRO_CONT").asString());
    // Both sources go into one list, so that a single question covers this contract and the
    // others.
    others.insert(others.end(), teacher.otherContracts.begin(), teacher.otherContracts.end());

    std::vector<Clash> clashes = clashesOf(saved, others);
    // Clashes that came without a subject name get it from the teacher's names before the question
    // is built; a subject missing from that map keeps its empty name.
    for (Clash& clash : clashes)
        if (clash.other.subjectName.empty()) {
            const auto name = teacher.subjectNames.find(clash.other.subject);
            if (name != teacher.subjectNames.end()) clash.other.subjectName = name->second;
        }
    if (clashes.empty()) return;
    if (!suite::dialogs().confirm(clashQuestion(clashes))) throw Abort();
}

}  // namespace zd::module

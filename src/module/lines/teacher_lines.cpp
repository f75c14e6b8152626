/*
 * Splits one query over all of a teacher's lines in a single pass. Rows of the contract asked
 * about add to its sums, active lines of other active contracts are collected, and any row can
 * supply a subject name. Rows become lines through the shared reader of teaching_line.h, which
 * asks for values by field name, so columns are matched by name and not by position. Lines of an
 * open data set are gathered separately, without the server.
 */
#include "module/lines/teacher_lines.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"

namespace zd::module {
namespace {

// The left joins keep a line whose contract or subject has no row of its own, so its hours still
// reach the contract's sums.
constexpr const char* kTeacherLinesSql =
    "SELECT L.NRO_CONT, L.COD_ASIG, A.NOM_ASIG, L.COD_GRUP, L.DIA_SEMA, L.HIN_DIUR,\r\n"
    "       L.HFI_DIUR, L.HIN_NOCT, L.HFI_NOCT, L.FEC_INIC, L.FEC_FINA, L.COD_FRAN,\r\n"
    "       C.IND_ACTI, L.INT_DIUR, L.INT_NOCT\r\n"
    "FROM NM_DDHOD L\r\n"
    "LEFT JOIN NM_CONTR C ON C.COD_EMPR = L.COD_EMPR AND C.COD_EMPL = L.COD_EMPL\r\n"
    "                     AND C.NRO_CONT = L.NRO_CONT\r\n"
    "LEFT JOIN NM_DASIG A ON A.COD_EMPR = L.COD_EMPR AND A.COD_ASIG = L.COD_ASIG\r\n"
    "WHERE L.COD_EMPR = :COD_EMPR\r\n"
    "AND L.COD_EMPL = :COD_EMPL\r\n"
    "ORDER BY L.NRO_CONT, L.DIA_SEMA, L.HIN_DIUR\r\n";

}  // namespace

TeacherLines readTeacherLines(server::Connection& server, int company, const Value& teacher,
                              const std::string& contract) {
    const server::ResultSet rows = server.open(
        kTeacherLinesProvider, kTeacherLinesSql,
        {{"COD_EMPR", DataType::SmallInt, company}, {"COD_EMPL", DataType::Float, teacher}});
    auto columnOf = [&](const char* name) {
        for (std::size_t i = 0; i < rows.columns.size(); ++i)
            if (sameText(rows.columns[i].name, name)) return i;
        throw Error("La consulta del horario del docente no trae la columna " + std::string(name));
    };
    // Looked up before the loop, so a result without one of these columns is refused even when it
    // has no rows.
    const std::size_t nameColumn = columnOf("NOM_ASIG"), stateColumn = columnOf("IND_ACTI");
    const std::size_t dayHoursColumn = columnOf("INT_DIUR"),
                      nightHoursColumn = columnOf("INT_NOCT");
    // Lines carry a trimmed contract number; an untrimmed one here would match none of them, and
    // the contract's own lines would be taken for another contract's.
    const std::string current = trim(contract);

    // The column of each name a line is read by, looked for once for all the rows.
    std::vector<std::pair<std::string_view, std::size_t>> columns;
    // The keys are views of the names passed in, not copies. That holds because teachingLine
    // passes the literals of kTeachingLineFields, which outlive the loop.
    auto column = [&](const char* name) {
        for (const auto& [known, at] : columns)
            if (known == name) return at;
        return columns.emplace_back(name, columnOf(name)).second;
    };
    TeacherLines teacherLines;
    for (const std::vector<Value>& row : rows.rows) {
        TeachingLine line = teachingLine([&](const char* name) { return row[column(name)]; });
        line.subjectName = trim(row[nameColumn].asString());
        if (!line.subject.empty() && !line.subjectName.empty())
            teacherLines.subjectNames[line.subject] = line.subjectName;
        // Inactive lines are summed too: only the contract number is tested here.
        if (line.contract == current)
            teacherLines.contractSums.add(row[dayHoursColumn], row[nightHoursColumn]);
        const bool activeContract = trim(row[stateColumn].asString()) == "A";
        // The line is moved from, so this has to stay the last use of it in the loop.
        if (line.contract != current && activeContract && line.active)
            teacherLines.otherContracts.push_back(std::move(line));
    }
    return teacherLines;
}

// Row numbers are 0-based, and each line keeps its own in `row`, so skipping one leaves no gap in
// the numbering of the rest.
std::vector<TeachingLine> linesOf(const db::DataSet& lines, int skipRow) {
    std::vector<TeachingLine> all;
    if (!lines.active()) return all;
    for (int row = 0; row < lines.recordCount(); ++row)
        if (row != skipRow) all.push_back(storedTeachingLine(lines, row));
    return all;
}

}  // namespace zd::module

#pragma once
// A teacher's lines in the company across contracts, read in one request to the application
// server (provider "DtsPHorarioDocente"). The lines of the contract being worked on are the
// line set's own (linesOf below), since the clerk's unsaved edit is among them; the server's
// rows give the other contracts' lines and the subject names.
//
// Server errors are raised as the connection raises them (a Spanish zd::Error).
#include <map>
#include <string>
#include <vector>

#include "module/lines/teaching_line.h"
#include "module/lines/weekly_pay.h"
#include "platform/connection/connection.h"

namespace zd::db {
class DataSet;
}

namespace zd::module {

inline constexpr const char* kTeacherLinesProvider = "DtsPHorarioDocente";

struct TeacherLines {
    // The active lines (COD_FRAN other than "I") of the teacher's active contracts
    // (NM_CONTR.IND_ACTI "A") other than the one asked about, by contract, day and start.
    std::vector<TeachingLine> otherContracts;
    // Subject code → name for every subject of the teacher's lines in the company.
    std::map<std::string, std::string> subjectNames;
    // INT_DIUR and INT_NOCT of every stored line of the contract asked about, summed as
    // the save sums them (weekly_pay.h).
    IntensitySums contractSums;
};

TeacherLines readTeacherLines(server::Connection& server, int company, const Value& teacher,
                              const std::string& contract);

// Every stored line of an open line set, without events or queries (subject names empty),
// except row `skipRow` (-1: none). Empty when the set is closed.
std::vector<TeachingLine> linesOf(const db::DataSet& lines, int skipRow = -1);

}  // namespace zd::module

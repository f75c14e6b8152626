#pragma once
// Every line of the current company's schedule headers in one query, on either backend:
// the lines of NM_DDHOD that have their header in NM_DHODO, by teacher, contract and then
// the line set's own order (subject, cycle, group, subgroup, first and last date, day). They
// are read into a copy of the line set (module/data/reading_copy.h: the same fields, texts
// and names), a packet at a time and forward only, so the walk holds one packet whatever
// the size of the company; the names come from one read of the reference tables
// (batch_references.h). So the whole company costs the query's packets and three reads.
#include <functional>

namespace zd::db {
class DataSet;
}

namespace zd::module {

class DataModuleCore;

// Calls `line` with the copy on each line in turn; raises the server's errors.
void forEachCompanyLine(DataModuleCore& dm, const std::function<void(db::DataSet& lines)>& line);

}  // namespace zd::module

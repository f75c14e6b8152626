#pragma once
// `frxRptDiZoduvGetValue`: the value callback of the schedule report. Answers the report's
// variables from the current header and line (the data module's, or the report's own copies
// of its sets) and the session:
//   " Globales"  gStCodUsua, gStDateFormat, gStNomProg
//   " Reporte"   gSmCodEmpr, gStDocente, gStIndActi, gStDiaSema, gStNomAsig, gBoPrintDetailData
// The name is compared exactly (case-sensitive); a name that matches none leaves value
// untouched. Reads fields only (a closed dataset's fields read null); raises nothing of its own.
#include <string>

#include "platform/core/value.h"

namespace zd::db {
class DataSet;
}

namespace zd::module {

class DataModuleCore;

void frxRptDiZoduvGetValue(const db::DataSet& header, const db::DataSet& line,
                           const std::string& varName, Value& value);
// Over the data module's QryDiZoduv and QryNmDdhod.
void frxRptDiZoduvGetValue(DataModuleCore& dm, const std::string& varName, Value& value);

}  // namespace zd::module

/*
 * Answers the schedule report's variables by name, from the session or from the current header and
 * line. The report engine's value goes in by reference and is replaced only on a match, so both
 * sets must already stand on the rows being printed.
 */
#include "module/report/report_variables.h"

#include "module/data/data_module_core.h"
#include "module/data/schedule_vocabulary.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

std::string joinedTrimmed(const db::DataSet& dataSet, const char* first, const char* second) {
    return trim(dataSet.fieldValue(first).asString()) + " " +
           trim(dataSet.fieldValue(second).asString());
}

// A code without a name gives null instead of empty text, so the report sees a missing value;
// dayText follows the same rule.
Value activityText(const Value& indicator) {
    const std::string name = stateName(indicator.asString());
    return name.empty() ? Value() : Value(name);
}

Value dayText(const Value& dayCode) {
    const std::string name = dayName(dayCode.asString());
    return name.empty() ? Value() : Value(name);
}

}  // namespace

// Only picks the data module's own sets; the names are matched in the other overload, so both
// answer alike.
void frxRptDiZoduvGetValue(DataModuleCore& dm, const std::string& varName, Value& value) {
    frxRptDiZoduvGetValue(dm.QryDiZoduv, dm.QryNmDdhod, varName, value);
}

void frxRptDiZoduvGetValue(const db::DataSet& header, const db::DataSet& line,
                           const std::string& varName, Value& value) {
    // The comparisons run in order and no final else touches value. gBoPrintDetailData answers a
    // boolean: true when the line's COD_SUBG is null, false once it holds a subgroup.
    if (varName == "gStDateFormat")
        value = Value(formatSettings().shortDate);
    else if (varName == "gSmCodEmpr")
        value = Value(DataModuleCore::companyCode());
    else if (varName == "gStCodUsua")
        value = Value(DataModuleCore::CodiUsua());
    else if (varName == "gStNomProg")
        value = Value(DataModuleCore::NomrProg());
    else if (varName == "gStDocente")
        value = Value(joinedTrimmed(header, "DtfNmbDocente", "DtfApeDocente"));
    else if (varName == "gStIndActi")
        value = activityText(header.fieldValue("IND_ACTI"));
    else if (varName == "gStDiaSema")
        value = dayText(line.fieldValue("DIA_SEMA"));
    else if (varName == "gStNomAsig")
        value = Value(joinedTrimmed(line, "COD_ASIG", "DtfNmbAsignatura"));
    else if (varName == "gBoPrintDetailData")
        value = Value(line.fieldValue("COD_SUBG").isNull());
}

}  // namespace zd::module

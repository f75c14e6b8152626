/*
 * Shows what saving the line under edit would do to the header's weekly hours and base salary. The
 * server's sums for the contract are read once and, for a stored line, reduced by that line's own
 * intensities. Each preview then copies those sums, adds the line's present values and passes the
 * total to payAfterLineSave. The text function only words the two results.
 */
#include "module/lines/salary_preview.h"

#include "module/data/data_module_core.h"
#include "platform/core/format_settings.h"

namespace zd::module {
namespace {

IntensitySums storedSums(const DataModuleCore& dm) {
    const db::ClientDataSet& header = dm.QryDiZoduv;
    const server::ResultSet rows = dm.QryNmDdhod.remoteServer->open(
        "DtsPSumHorSema",
        "SELECT SUM(INT_DIUR) DIU, COUNT(INT_DIUR) NDI, SUM(INT_NOCT) NOC, COUNT(INT_NOCT) NNO\n"
        "FROM NM_DDHOD\n"
        "WHERE COD_EMPR = :PCODEMPR AND COD_EMPL = :PCODEMPL AND NRO_CONT = :PNROCONT",
        {{"PCODEMPR", DataType::SmallInt, Value(DataModuleCore::companyCode())},
         {"PCODEMPL", DataType::Float, header.fieldValue("COD_EMPL")},
         {"PNROCONT", DataType::String, header.fieldValue("NRO_CONT")}});
    IntensitySums sums;
    if (rows.rows.empty()) return sums;
    const std::vector<Value>& row = rows.rows.front();
    // SUM gives null when no row holds a value, so null becomes 0; COUNT of a column counts only
    // the rows where it is not null.
    sums.day = row[0].isNull() ? 0 : row[0].asInteger();
    sums.dayLines = row[1].isNull() ? 0 : row[1].asInteger();
    sums.night = row[2].isNull() ? 0 : row[2].asInteger();
    sums.nightLines = row[3].isNull() ? 0 : row[3].asInteger();
    return sums;
}

}  // namespace

void SalaryPreview::begin(const DataModuleCore& dm) {
    IntensitySums sums = storedSums(dm);
    const db::ClientDataSet& line = dm.QryNmDdhod;
    // The fields are read at this moment, so begin must run before the intensities are changed;
    // later, the typed values would be taken out instead of the stored ones.
    if (line.state() == db::DataSetState::Edit)  // the line as read is among the stored ones
        sums.remove(line.fieldValue("INT_DIUR"), line.fieldValue("INT_NOCT"));
    // Assigned last, so a failed query leaves the earlier state as it was.
    stored_ = sums;
}

SalaryImpact SalaryPreview::impact(const DataModuleCore& dm) const {
    const db::ClientDataSet& header = dm.QryDiZoduv;
    const db::ClientDataSet& line = dm.QryNmDdhod;
    // Works on a copy, so repeated calls start from the same sums and do not pile up.
    IntensitySums sums = *stored_;
    sums.add(line.fieldValue("INT_DIUR"), line.fieldValue("INT_NOCT"));
    SalaryImpact impact;
    impact.now = {header.fieldValue("HOR_SEMA").asInteger(),
                  header.fieldValue("SUE_BASI").asFloat()};
    impact.after =
        payAfterLineSave(impact.now, header.fieldValue("DtfValCate").asFloat(), sums.total());
    return impact;
}

std::string salaryImpactText(const SalaryImpact& impact) {
    return "Horas semanales " + std::to_string(impact.now.hours) + " → " +
           std::to_string(impact.after.hours) + " · Sueldo básico " +
           formatCurrency(impact.now.salary) + " → " + formatCurrency(impact.after.salary);
}

}  // namespace zd::module

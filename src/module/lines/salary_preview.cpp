/*
 * Weighs the line being edited against the rest of its contract to show what saving it would do to
 * hours and pay. begin() keeps the contract's sums less that line, and impactWith() adds the
 * line's hours to a copy of them and passes the total to payAfterLineSave. stored_ is the only
 * state between calls, so begin() has to run first and again for another line.
 */
#include "module/lines/salary_preview.h"

#include "module/data/data_module_core.h"
#include "platform/core/format_settings.h"

namespace zd::module {
namespace {

// COUNT over a column skips nulls, so the counts tell lines without an intensity from lines whose
// intensity is 0. SUM is null when there is nothing to add, and is read as 0.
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
    sums.day = row[0].isNull() ? 0 : row[0].asInteger();
    sums.dayLines = row[1].isNull() ? 0 : row[1].asInteger();
    sums.night = row[2].isNull() ? 0 : row[2].asInteger();
    sums.nightLines = row[3].isNull() ? 0 : row[3].asInteger();
    return sums;
}

}  // namespace

void SalaryPreview::begin(const DataModuleCore& dm) {
    begin(dm, storedSums(dm));
}

void SalaryPreview::begin(const DataModuleCore& dm, IntensitySums contractSums) {
    const db::ClientDataSet& line = dm.QryNmDdhod;
    // A line being inserted is in no stored sum, so there is nothing to take out for it.
    if (line.active() && !line.isEmpty() && line.state() != db::DataSetState::Insert) {
        // The line as read is among the stored ones.
        const int row = line.recNo() - 1;
        // The values as read are taken out, not the edited ones, because the sums were made from
        // them. With a day sum of 12 and a line read as 4 and now 6, 12 - 4 + 6 gives 14.
        contractSums.remove(line.storedValue(row, "INT_DIUR"), line.storedValue(row, "INT_NOCT"));
    }
    stored_ = contractSums;
}

SalaryImpact SalaryPreview::impact(const DataModuleCore& dm) const {
    const db::ClientDataSet& line = dm.QryNmDdhod;
    return impactWith(dm, line.fieldValue("INT_DIUR"), line.fieldValue("INT_NOCT"));
}

SalaryImpact SalaryPreview::impactWith(const DataModuleCore& dm, const Value& dayHours,
                                       const Value& nightHours) const {
    const db::ClientDataSet& header = dm.QryDiZoduv;
    // Works on a copy, so repeated calls do not pile up. Without a begin() before it, this
    // dereferences an empty optional.
    IntensitySums sums = *stored_;
    sums.add(dayHours, nightHours);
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

#include "module/report/schedule_report.h"

#include "module/report/report_variables.h"
#include "module/report/schedule_report_definition.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_painter.h"

namespace zd::module {

report::PreparedReport prepareScheduleReport(TDtmDiZoduv& dm) {
    const std::unique_ptr<report::ReportDefinition> definition = buildFrxRptDiZoduv();
    report::ReportEngine engine(*definition,
                                {{"QryGnEmpre", dm.form.CdsGnEmpre},
                                 {"QryDiZoduv", &dm.QryDiZoduv},
                                 {"QryNmDdhod", &dm.QryNmDdhod}},
                                [&dm](const std::string& name, Value& value) {
                                    frxRptDiZoduvGetValue(dm, name, value);
                                });
    return engine.prepare();
}

void renderScheduleReportPdf(TDtmDiZoduv& dm, const std::string& path) {
    report::writePdf(prepareScheduleReport(dm), path);
}

}  // namespace zd::module

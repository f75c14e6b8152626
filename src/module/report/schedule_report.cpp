#include "module/report/schedule_report.h"

#include <functional>

#include "module/report/report_variables.h"
#include "module/report/schedule_report_definition.h"
#include "platform/core/error.h"
#include "platform/db/action_scope.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_painter.h"

namespace zd::module {

namespace {

// Walking the headers would post or drop a pending edit on the first move.
void refuseWhileEditing(const TDtmDiZoduv& dm) {
    if (dm.QryDiZoduv.isEditing() || dm.QryNmDdhod.isEditing())
        throw Error("Guarde o cancele los cambios del horario antes de imprimir el informe.");
}

// Puts the header the user was on back as current (which reopens its lines).
void returnTo(db::DataSet& headers, const db::Bookmark& mark) {
    if (mark.valid() && headers.active() && !headers.isEmpty()) headers.gotoBookmark(mark);
}

}  // namespace

void withReportOverHeaders(TDtmDiZoduv& dm, report::ReportDefinition& definition,
                           const std::function<void(report::ReportEngine&)>& prepare) {
    refuseWhileEditing(dm);
    const db::ActionScope action;  // the report reads each name by code once
    const db::Bookmark current = dm.QryDiZoduv.bookmark();
    report::ReportEngine engine(
        definition,
        {{"QryGnEmpre", dm.form.CdsGnEmpre},
         {"QryDiZoduv", &dm.QryDiZoduv},
         {"QryNmDdhod", &dm.QryNmDdhod}},
        [&dm](const std::string& name, Value& value) { frxRptDiZoduvGetValue(dm, name, value); });
    engine.measureTextHeight = &report::textHeightMm;
    try {
        prepare(engine);
    } catch (...) {
        try {
            returnTo(dm.QryDiZoduv, current);
        } catch (...) {
            // the preparing error is the one the user must see
        }
        throw;
    }
    returnTo(dm.QryDiZoduv, current);
}

namespace {

// Runs `prepare` on the schedule report's engine (see withReportOverHeaders).
void withScheduleReport(TDtmDiZoduv& dm,
                        const std::function<void(report::ReportEngine&)>& prepare) {
    const std::unique_ptr<report::ReportDefinition> definition = buildFrxRptDiZoduv();
    withReportOverHeaders(dm, *definition, prepare);
}

}  // namespace

report::PreparedReport prepareScheduleReport(TDtmDiZoduv& dm) {
    report::PreparedReport prepared;
    withScheduleReport(dm,
                       [&prepared](report::ReportEngine& engine) { prepared = engine.prepare(); });
    return prepared;
}

void prepareScheduleReport(TDtmDiZoduv& dm, const report::PageSink& sink) {
    withScheduleReport(dm, [&sink](report::ReportEngine& engine) { engine.prepare(sink); });
}

void streamScheduleReport(TDtmDiZoduv& dm, report::PageWriter& writer) {
    prepareScheduleReport(dm, [&writer](report::PreparedPage&& page, int) { writer.add(page); });
    writer.finish();
}

void renderScheduleReportPdf(TDtmDiZoduv& dm, const std::string& path) {
    const std::unique_ptr<report::ReportDefinition> definition = buildFrxRptDiZoduv();
    report::PdfPageWriter writer(path, definition->page);
    streamScheduleReport(dm, writer);
}

}  // namespace zd::module

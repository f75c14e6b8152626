#include "module/report/schedule_report.h"

#include <functional>

#include "module/data/data_module_core.h"
#include "module/report/report_data_sets.h"
#include "module/report/report_metadata.h"
#include "module/report/report_variables.h"
#include "module/report/schedule_report_definition.h"
#include "platform/core/error.h"
#include "platform/db/action_scope.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_painter.h"

namespace zd::module {

namespace {

// A pending edit is not on the server yet, so the report would not show it (and walking the
// user's header set would post or drop it on the first move).
void refuseWhileEditing(const DataModuleCore& dm) {
    if (dm.QryDiZoduv.isEditing() || dm.QryNmDdhod.isEditing())
        throw Error("Guarde o cancele los cambios del horario antes de imprimir el informe.");
}

}  // namespace

void withReportOverCopies(DataModuleCore& dm, ReportDataSets& sets,
                          report::ReportDefinition& definition,
                          const std::function<void(report::ReportEngine&)>& prepare) {
    refuseWhileEditing(dm);
    const db::ActionScope action;  // the report reads each name by code once
    sets.open();
    report::ReportEngine engine(definition,
                                {{"QryGnEmpre", dm.form.CdsGnEmpre},
                                 {"QryDiZoduv", &sets.headers},
                                 {"QryNmDdhod", &sets.lines}},
                                [&sets](const std::string& name, Value& value) {
                                    frxRptDiZoduvGetValue(sets.headers, sets.lines, name, value);
                                });
    engine.measureTextHeight = &report::textHeightMm;
    prepare(engine);
}

namespace {

// Runs `prepare` on the schedule report's engine over the report's own copies of the
// header and line sets: the sets the user sees are not moved.
void withScheduleReport(
    DataModuleCore& dm,
    const std::function<void(report::ReportEngine&, const ReportDataSets&)>& prepare) {
    const std::unique_ptr<report::ReportDefinition> definition = buildFrxRptDiZoduv();
    ReportDataSets sets(dm);
    withReportOverCopies(dm, sets, *definition,
                         [&](report::ReportEngine& engine) { prepare(engine, sets); });
}

}  // namespace

report::PreparedReport prepareScheduleReport(DataModuleCore& dm) {
    report::PreparedReport prepared;
    withScheduleReport(dm, [&prepared](report::ReportEngine& engine, const ReportDataSets&) {
        prepared = engine.prepare();
    });
    return prepared;
}

void prepareScheduleReport(DataModuleCore& dm, const report::PageSink& sink) {
    withScheduleReport(
        dm, [&sink](report::ReportEngine& engine, const ReportDataSets&) { engine.prepare(sink); });
}

void prepareScheduleReport(DataModuleCore& dm, const CountedPageSink& sink) {
    withScheduleReport(dm, [&sink](report::ReportEngine& engine, const ReportDataSets& sets) {
        engine.prepare([&](report::PreparedPage&& page, int number) {
            sink(std::move(page), number, sets.headersReached());
        });
    });
}

void streamScheduleReport(DataModuleCore& dm, report::PageWriter& writer) {
    prepareScheduleReport(dm, [&writer](report::PreparedPage&& page, int) { writer.add(page); });
    writer.finish();
}

void renderScheduleReportPdf(DataModuleCore& dm, const std::string& path) {
    const std::unique_ptr<report::ReportDefinition> definition = buildFrxRptDiZoduv();
    report::PdfPageWriter writer(path, definition->page, reportMetadata(dm, ReportKind::Schedules));
    streamScheduleReport(dm, writer);
}

}  // namespace zd::module

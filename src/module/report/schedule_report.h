#pragma once
// The schedule report over the data module: `frxRptDiZoduv` with its report datasets
// "QryGnEmpre" (the form's company list, on the current company's row), "QryDiZoduv" and
// "QryNmDdhod", and `frxRptDiZoduvGetValue` as its value callback.
//
// Preparing walks the report's own copies of the header and line sets (report_data_sets.h):
// the headers in the header set's order, forward only, each with its lines. The sets the
// user sees are neither moved nor reread, and the memory does not grow with the number of
// headers. While the header or a line is being edited it refuses with a Spanish zd::Error:
// the report would not show the pending edit. Other errors of the datasets and the engine
// are not caught.
#include <functional>
#include <string>

#include "module/report/report_data_sets.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_painter.h"

namespace zd::report {
class ReportDefinition;
class ReportEngine;
}  // namespace zd::report

namespace zd::module {

class DataModuleCore;

report::PreparedReport prepareScheduleReport(DataModuleCore& dm);

// Runs `prepare`, within one action, on an engine of `definition` over `sets` (opened here:
// the report's copies of the header and line sets) and the schedule report's value
// callback; refused while editing as above. The weekly report is prepared this way too.
void withReportOverCopies(DataModuleCore& dm, ReportDataSets& sets,
                          report::ReportDefinition& definition,
                          const std::function<void(report::ReportEngine&)>& prepare);

// Prepares the report, handing each page to sink as soon as it is finished; an error the
// sink raises stops preparing.
void prepareScheduleReport(DataModuleCore& dm, const report::PageSink& sink);
// The same, telling sink with each page how many headers the walk has reached (a progress).
using CountedPageSink =
    std::function<void(report::PreparedPage&& page, int number, int headersReached)>;
void prepareScheduleReport(DataModuleCore& dm, const CountedPageSink& sink);

// Prepares the report and paints each page on writer as soon as it is prepared, then
// finishes the writer: the memory of one page whatever the number of headers.
void streamScheduleReport(DataModuleCore& dm, report::PageWriter& writer);

// Writes the report as a PDF file at path (replaced when it exists), page by page.
void renderScheduleReportPdf(DataModuleCore& dm, const std::string& path);

}  // namespace zd::module

#pragma once
// The weekly timetable report: one landscape letter page per header of the header dataset,
// in its order, with the company heading, the teacher's identification and the week picture
// of that header (week_lines.h) — Monday to Sunday, the half hours, the blocks in the week
// page's colours (week_palette.h), clashes outlined in red and marked in words. With
// showOtherContracts the teacher's other active contracts' lines are printed too, in their
// lighter shades.
//
// Preparing walks copies of the header and line sets as the schedule report does
// (schedule_report.h): it is refused while the header or a line is being edited, and the
// sets the user sees are not moved. The PDF is written and the preview kept page by page.
// Each header's other contracts are read in one request. Errors of the datasets, the server
// and the engine are not caught.
#include <memory>
#include <string>

#include "module/report/report_data_sets.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"

class QWidget;

namespace zd::module {

class DataModuleCore;

// The layout: page header "PageHeader1", one "MasterData1" band per header (a page each,
// filled by its before-print script from the current header of `sets`), page footer
// "PageFooter1". The sets must outlive the definition.
std::unique_ptr<report::ReportDefinition> buildWeeklyReport(DataModuleCore& dm,
                                                            const ReportDataSets& sets,
                                                            bool showOtherContracts);

report::PreparedReport prepareWeeklyReport(DataModuleCore& dm, bool showOtherContracts);

// Prepares the report and writes it as a PDF file at path (replaced when it exists).
void renderWeeklyReportPdf(DataModuleCore& dm, bool showOtherContracts, const std::string& path);

// The report in the preview window (print and PDF export from there); parent may be null.
void previewWeeklyReport(DataModuleCore& dm, bool showOtherContracts, QWidget* parent);

}  // namespace zd::module

#pragma once
// What the module's PDFs say about themselves (platform/report/pdf_metadata.h): title
// "Horario de Docentes – <company>", the signed-in user as author, the report's subject,
// keywords with the company and its NIT, and the program with its version as creator.
#include "platform/report/pdf_metadata.h"

namespace zd::module {

class DataModuleCore;

enum class ReportKind {
    Schedules,  // the schedule report: "Definición de Horario de Docentes"
    Week,       // the weekly timetable: "Horario semanal de docentes"
};

// For the current company of the master form's company list (none: the title alone).
report::PdfMetadata reportMetadata(const DataModuleCore& dm, ReportKind kind);

}  // namespace zd::module

/*
 * Fills in the document properties of the module's PDFs from the signed-in user, the report kind
 * and the current company row.
 */
#include "module/report/report_metadata.h"

#include "module/data/data_module_core.h"
#include "platform/core/text.h"
#include "zd_version.h"

namespace zd::module {
namespace {

// A column of the current company row ("" without a company list).
std::string companyValue(const DataModuleCore& dm, const char* column) {
    const db::DataSet* companies = dm.form.CdsGnEmpre;
    // The list may be absent, closed or empty, and the column may be missing; each gives "", so
    // the metadata never fails for want of a company.
    if (!companies || !companies->active() || companies->isEmpty()) return {};
    const db::Field* field = companies->findField(column);
    return field ? trim(field->asString()) : std::string();
}

}  // namespace

report::PdfMetadata reportMetadata(const DataModuleCore& dm, ReportKind kind) {
    const std::string company = companyValue(dm, "NOM_EMPR");
    const std::string nit = companyValue(dm, "NIT_EMPR");
    report::PdfMetadata m;
    // The dash is added only with a name, so the title never ends in a loose separator.
    m.title = company.empty() ? "Horario de Docentes" : "Horario de Docentes – " + company;
    m.author = trim(DataModuleCore::CodiUsua());
    m.subject = kind == ReportKind::Schedules ? "Definición de Horario de Docentes"
                                              : "Horario semanal de docentes";
    m.keywords = "horario de docentes, nómina, docentes";
    // Name and NIT are added independently: a company without a NIT still appears by name, and no
    // empty keyword is left between commas.
    if (!company.empty()) m.keywords += ", " + company;
    if (!nit.empty()) m.keywords += ", NIT " + nit;
    m.creator = "Horario de Docentes " ZD_VERSION;
    return m;
}

}  // namespace zd::module

/*
 * Assembles the data module from its core, header and line parts. The constructor defines the
 * datasets first, since field declarations and event bindings work on them.
 */
#include "module/composition/dtm_di_zoduv.h"

#include "module/data/data_module_queries.h"

namespace zd::module {

TDtmDiZoduv::TDtmDiZoduv() {
    defineRecordQueries(*this);
    defineReferenceQueries(*this);
    defineHeaderFields();
    defineLineFields();
    bindHeaderEvents();
    bindLineEvents();
    DataModuleCreate();
}

void TDtmDiZoduv::DataModuleCreate() {
    // Needs the text set by defineRecordQueries, so it runs after that call.
    gStSqlNmDdhod = QryNmDdhod.commandText();
}

template <>
DataModuleCore& partOf<DataModuleCore>(TDtmDiZoduv& dm) {
    return dm;
}

template <>
HeaderRules& partOf<HeaderRules>(TDtmDiZoduv& dm) {
    return dm;
}

template <>
LineRules& partOf<LineRules>(TDtmDiZoduv& dm) {
    return dm;
}

void linkToForm(TDtmDiZoduv& dm, const MainFormLink& link) {
    dm.linkDataSetsToForm(link);
    dm.linkCompanyNames(link.CdsGnEmpre);
}

// Deleting needs the complete class, which holders including only data_module_parts.h lack.
void DataModuleDeleter::operator()(TDtmDiZoduv* dm) const {
    delete dm;
}

DataModulePtr makeDataModule() {
    return DataModulePtr(new TDtmDiZoduv());
}

}  // namespace zd::module

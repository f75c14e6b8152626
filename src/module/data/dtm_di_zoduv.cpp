/*
 * Assembles the data module: queries first, then fields and events, and last the saved line text.
 */
#include "module/data/dtm_di_zoduv.h"

#include "module/data/data_module_queries.h"

namespace zd::module {

TDtmDiZoduv::TDtmDiZoduv() {
    defineRecordQueries(*this);
    defineReferenceQueries(*this);
    defineHeaderFields();
    defineLineFields();
    bindHeaderEvents();
    bindLineEvents();
    // Must follow defineRecordQueries, which sets the text that is saved here.
    DataModuleCreate();
}

void TDtmDiZoduv::linkToForm(const MainFormLink& link) {
    linkDataSetsToForm(link);
    linkCompanyNames(link.CdsGnEmpre);
}

void TDtmDiZoduv::DataModuleCreate() {
    gStSqlNmDdhod = QryNmDdhod.commandText();
}

}  // namespace zd::module

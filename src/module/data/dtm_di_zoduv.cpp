#include "module/data/dtm_di_zoduv.h"

#include "module/data/data_module_queries.h"
#include "suite/services/session.h"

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

std::vector<db::ClientDataSet*> TDtmDiZoduv::dataSets() {
    return {&QryDiZoduv,    &QryNmDdhod,       &QryBiEmple,    &QryNmContr,    &QryMaxNmContr,
            &QryBiCargo,    &QryGnCcost,       &QryNmTnomi,    &QryNmDcado,    &QryNmDrdoc,
            &QryNmDasig,    &QryNmConce,       &QrySumHorSema, &QryMaxFecFina, &QryMaxHorCont,
            &QryActNmContr, &QryDeleteNmDdhod, &QryGnEmpre,    &QryGnVexof,    &QryTemporal};
}

void TDtmDiZoduv::linkToForm(const MainFormLink& link) {
    form = link;
    formConnection_.setConnection(link.DCOMCnction);
    QryDiZoduv.fieldByName("DtfNmbEmpresa").setLookupDataSet(link.CdsGnEmpre);
    for (db::ClientDataSet* dataSet : dataSets()) dataSet->remoteServer = &formConnection_;
}

void TDtmDiZoduv::DataModuleCreate() {
    QryDiZoduv.afterScroll = [this](db::DataSet& dataSet) { QryDiZoduvAfterScroll(dataSet); };
    gStSqlNmDdhod = QryNmDdhod.commandText();
}

int TDtmDiZoduv::companyCode() {
    return suite::application().tag;
}

std::string TDtmDiZoduv::CodiUsua() {
    return suite::gStCodiUsua;
}

std::string TDtmDiZoduv::NomrProg() {
    return suite::gStNombProg;
}

}  // namespace zd::module

/*
 * Ties the datasets to the main form's connection and reads the suite's application tag and
 * globals afresh at each call.
 */
#include "module/data/data_module_core.h"

#include "suite/services/session.h"

namespace zd::module {

// linkDataSetsToForm relies on this list: a dataset missing here would get no remote server.
std::vector<db::ClientDataSet*> DataModuleCore::dataSets() {
    return {&QryDiZoduv,    &QryNmDdhod,       &QryBiEmple,    &QryNmContr,    &QryMaxNmContr,
            &QryBiCargo,    &QryGnCcost,       &QryNmTnomi,    &QryNmDcado,    &QryNmDrdoc,
            &QryNmDasig,    &QryNmConce,       &QrySumHorSema, &QryMaxFecFina, &QryMaxHorCont,
            &QryActNmContr, &QryDeleteNmDdhod, &QryGnEmpre,    &QryGnVexof,    &QryTemporal};
}

void DataModuleCore::linkDataSetsToForm(const MainFormLink& link) {
    form = link;
    formConnection_.setConnection(link.DCOMCnction);
    // The datasets share the address of one member, which stays valid because the class cannot be
    // copied.
    for (db::ClientDataSet* dataSet : dataSets()) dataSet->remoteServer = &formConnection_;
}

int DataModuleCore::companyCode() {
    return suite::application().tag;
}

std::string DataModuleCore::CodiUsua() {
    return suite::gStCodiUsua;
}

std::string DataModuleCore::NomrProg() {
    return suite::gStNombProg;
}

}  // namespace zd::module

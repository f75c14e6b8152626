/*
 * Decides whether the current company is the one with read-only lines by querying its record
 * afresh and comparing the tax identifier as text.
 */
#include "module/ui/customer_check.h"

#include "module/data/data_module_core.h"
#include "platform/core/error.h"
#include "suite/services/gn_libre.h"

namespace zd::module::ui {

bool isReadOnlyLinesCustomer(DataModuleCore& dataModule) {
    // The shared query service must exist before the first call.
    if (!suite::DtmGnLibre) throw Error("El módulo genérico de datos no está creado.");
    suite::DtmGnLibre->ReConsultar(dataModule.QryGnEmpre, {Value(DataModuleCore::companyCode())});
    const std::string nit = dataModule.QryGnEmpre.isEmpty()
                                ? std::string()
                                : dataModule.QryGnEmpre.fieldValue("NIT_EMPR").asString();
    return nit == readOnlyLinesCustomer;
}

}  // namespace zd::module::ui

/*
 * Looks up the current company's tax identifier through the shared data module and compares it
 * with one fixed number, raising an error if that module has not been created.
 */
#include "module/ui/customer_check.h"

#include "module/data/dtm_di_zoduv.h"
#include "platform/core/error.h"
#include "suite/services/gn_libre.h"

namespace zd::module::ui {

bool isReadOnlyLinesCustomer(TDtmDiZoduv& dataModule) {
    if (!suite::DtmGnLibre) throw Error("El módulo genérico de datos no está creado.");
    suite::DtmGnLibre->ReConsultar(dataModule.QryGnEmpre, {Value(TDtmDiZoduv::companyCode())});
    const std::string nit = dataModule.QryGnEmpre.isEmpty()
                                ? std::string()
                                : dataModule.QryGnEmpre.fieldValue("NIT_EMPR").asString();
    // An exact text comparison: blanks or punctuation in the stored value make it false.
    return nit == readOnlyLinesCustomer;
}

}  // namespace zd::module::ui

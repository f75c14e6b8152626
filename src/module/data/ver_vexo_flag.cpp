/*
 * Reads one configuration value for the current company through the shared QryGnVexof, closing it
 * before the parameters change and again after the value is copied. No matching row gives "0"; a
 * standard exception becomes an Error naming the code.
 */
#include <exception>

#include "module/data/data_module_core.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {

std::string DataModuleCore::VerVexoFlag(const std::string& code) {
    try {
        QryGnVexof.close();
        QryGnVexof.params().byName("P_COD_VARI").setAsString(code);
        QryGnVexof.params().byName("P_COD_EMPR").setAsInteger(companyCode());
        QryGnVexof.open();
        const std::string value =
            QryGnVexof.isEmpty() ? "0" : trim(QryGnVexof.fieldValue("VAL_VARI").asString());
        QryGnVexof.close();
        return value;
    } catch (const std::exception& failure) {
        throw Error("Error leyendo VEXOFLAG " + sqlQuoted(code) + ": " + failure.what());
    }
}

}  // namespace zd::module

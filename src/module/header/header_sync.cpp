// The academic-system side of a header save: the configuration read, the message, and the
// contract update.
#include "module/header/header_rules.h"
#include "module/sync/contract_message.h"
#include "module/sync/contract_sync.h"
#include "module/sync/sync_outcome.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"

namespace zd::module {

bool HeaderRules::LeerWSDocentes(std::string& url, std::string& service, std::string& credential) {
    try {
        QryTemporal.close();
        QryTemporal.sql().clear();
        QryTemporal.sql().add("SELECT WES_URLU, WES_SERV, WES_PEUR");
        QryTemporal.sql().add("  FROM GN_WEBSE");
        QryTemporal.sql().add(" WHERE COD_EMPR = " + std::to_string(companyCode()) + " AND");
        QryTemporal.sql().add("       TIP_SERV = 'D'");
        QryTemporal.open();
        const bool exists = !QryTemporal.isEmpty();
        url = exists ? trim(QryTemporal.fieldByName("WES_URLU").asString()) : std::string();
        service = exists ? trim(QryTemporal.fieldByName("WES_SERV").asString()) : std::string();
        credential = exists ? trim(QryTemporal.fieldByName("WES_PEUR").asString()) : std::string();
        return exists;
    } catch (...) {
        url.clear();
        service.clear();
        credential.clear();
        return false;
    }
}

std::string HeaderRules::ArmarXmlContrato() {
    return contractUpdateMessage(gEsDocente,
                                 static_cast<int>(QryDiZoduv.fieldByName("COD_CADO").asInteger()),
                                 QryDiZoduv.fieldByName("NRO_CONT").asString());
}

// The line rules save the header twice per change; an update identical to the last one sent
// successfully for the same contract to the same academic system is not sent (nor announced)
// again. The company and the service's address belong to the key: the same contract number
// in another company, or after the address changed, is another system's business.
void HeaderRules::sendContractUpdateOnce() {
    std::string message;
    try {
        message = ArmarXmlContrato();
    } catch (const Error& e) {  // a value the message cannot hold, such as a date past 9999
        throw contractSyncError(e.message());
    }
    const std::string contract = std::to_string(companyCode()) + "\n" + gStUrlu + "\n" + gStServ +
                                 "\n" + sqlNumber(gEsDocente.COD_EMPL) + "/" +
                                 trim(gEsDocente.NRO_CONT);
    if (const auto sent = lastSentUpdate_.find(contract);
        sent != lastSentUpdate_.end() && sent->second == message)
        return;
    const std::optional<std::string> shown =
        ContractSync(academicLibrary_).sendContractUpdate({gStUrlu, gStServ, gStPeur}, message);
    if (!shown) return;  // no library on this workstation: nothing sent, nothing shown
    lastSentUpdate_[contract] = message;
    suite::dialogs().information(*shown);
}

}  // namespace zd::module

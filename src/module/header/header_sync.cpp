// The academic-system side of a header save: the configuration read, the message, and the
// contract update.
#include "module/header/header_rules.h"
#include "module/header/sync_history.h"
#include "module/sync/contract_attempt.h"
#include "module/sync/contract_message.h"
#include "module/sync/contract_sync.h"
#include "module/sync/sync_outcome.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"

namespace zd::module {

// Reads the web-service configuration, builds the contract-update message, sends it and records
// what came of it. runContractUpdate carries the flow: it takes the configuration from gStUrlu,
// gStServ and gStPeur, asks its caller's function for the message, skips or sends it, and then
// writes a history row whatever the result was. Messages that went through are kept in
// sentUpdates, which a later call consults to detect a repeat. LeerWSDocentes only fills its three
// output texts, so the configuration members must be set before an update runs.
bool HeaderRules::LeerWSDocentes(std::string& url, std::string& service, std::string& credential) {
    try {
        // QryTemporal is a shared query: it is closed and its text emptied first, because add()
        // appends lines to whatever SQL is there.
        QryTemporal.close();
        QryTemporal.sql().clear();
        QryTemporal.sql().add("SELECT WES_URLU, WES_SERV, WES_PEUR");
        QryTemporal.sql().add("  FROM GN_WEBSE");
        QryTemporal.sql().add(" WHERE COD_EMPR = " + std::to_string(companyCode()) + " AND");
        QryTemporal.sql().add("       TIP_SERV = 'D'");
        QryTemporal.open();
        // No row gives three empty texts and false; a row with blank columns still gives true, so
        // the result tells whether a row exists, not whether it is filled in.
        const bool exists = !QryTemporal.isEmpty();
        url = exists ? trim(QryTemporal.fieldByName("WES_URLU").asString()) : std::string();
        service = exists ? trim(QryTemporal.fieldByName("WES_SERV").asString()) : std::string();
        credential = exists ? trim(QryTemporal.fieldByName("WES_PEUR").asString()) : std::string();
        return exists;
    } catch (...) {
        // An error while reading WES_SERV would leave url already filled; clearing all three keeps
        // a caller from using half a configuration. The result is then the same false as for a
        // missing row.
        url.clear();
        service.clear();
        credential.clear();
        return false;
    }
}

// Combines the teacher in gEsDocente with the current row of QryDiZoduv, so both must stand on the
// same contract when this is called.
std::string HeaderRules::ArmarXmlContrato() {
    return contractUpdateMessage(gEsDocente,
                                 static_cast<int>(QryDiZoduv.fieldByName("COD_CADO").asInteger()),
                                 QryDiZoduv.fieldByName("NRO_CONT").asString());
}

UpdateResult HeaderRules::runContractUpdate(double teacher, const std::string& contract,
                                            const std::function<std::string()>& message,
                                            bool skipUnchanged) {
    // One copy serves the key, the sending and the recorded row, so the three agree.
    const AcademicConfig config{gStUrlu, gStServ, gStPeur};
    SyncAttempt attempt;
    attempt.when = DateTime::now();
    attempt.user = CodiUsua();
    attempt.company = companyCode();
    attempt.teacher = teacher;
    attempt.contract = trim(contract);
    attempt.url = config.url;
    attempt.service = config.service;
    UpdateResult outcome;
    try {
        // The message is built by a callback so that its errors are caught here; attempt.message
        // then stays empty, nothing is sent, and the attempt is still recorded.
        attempt.message = message();
    } catch (const Error& e) {  // a value the message cannot hold, such as a date past 9999
        outcome.answer = e.message();
        outcome.failure = contractSyncError(e.message());
    }
    const std::string key = SentUpdates::key(attempt.company, config, teacher, contract);
    if (!outcome.failure) {
        if (skipUnchanged && sentUpdates.isUnchanged(key, attempt.message))
            outcome.result = SyncResult::Unchanged;
        else
            outcome = sendClassified(ContractSync(academicLibrary_), config, attempt.message);
    }
    // Only a sent message is remembered. One that was refused or failed is not, so saving the same
    // data again makes a new attempt.
    if (outcome.result == SyncResult::Sent) sentUpdates.remember(key, attempt.message);
    attempt.result = outcome.result;
    attempt.answer = outcome.answer;
    SyncHistory history(*QryTemporal.remoteServer);
    // A history error adds to the outcome instead of replacing it: failure "A" with cause "B"
    // becomes "A", a line break, then the history text ending in "B". An update that was sent
    // keeps its Sent result but also carries a failure.
    if (const std::optional<std::string> unrecorded = recordAttempt(history, attempt)) {
        const std::string note = historyFailureText(*unrecorded);
        outcome.failure =
            Error(outcome.failure ? outcome.failure->message() + "\r\n" + note : note);
    }
    return outcome;
}

// The line rules save the header twice per change; an update identical to the last one that
// went through is recorded as not sent, and nothing is shown for it.
void HeaderRules::sendContractUpdateOnce() {
    const UpdateResult outcome = runContractUpdate(
        gEsDocente.COD_EMPL, gEsDocente.NRO_CONT, [this] { return ArmarXmlContrato(); }, true);
    // The information comes before the throw, since nothing after the throw would run and the user
    // would miss it.
    if (outcome.shown) suite::dialogs().information(*outcome.shown);
    if (outcome.failure) throw *outcome.failure;
}

}  // namespace zd::module

// The academic-system side of a header save: the configuration read, the message, and the
// contract update.
#include "module/header/header_rules.h"
#include "module/header/stored_contract.h"
#include "module/header/sync_history.h"
#include "module/sync/contract_attempt.h"
#include "module/sync/contract_message.h"
#include "module/sync/contract_sync.h"
#include "module/sync/sync_outcome.h"
#include "platform/core/assertion.h"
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

UpdateResult HeaderRules::runContractUpdate(const AcademicConfig& config, double teacher,
                                            const std::string& contract,
                                            const std::function<std::string()>& message,
                                            bool skipUnchanged) {
    // The academic system may take seconds to answer: no lock of ours waits on it.
    ZD_CHECK(!QryTemporal.remoteServer->inTransaction(),
             "la actualización del contrato se envía sin una transacción abierta");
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
            // The one place the academic system is called. No transaction of the connection
            // may be open here: the exchange lasts up to the library's time bound, and every
            // other workstation would wait that long on the lock (a save inside another
            // operation's transaction queues its update on afterCommit instead). Tests hold
            // it from outside: the demo academic system tries a write while it answers.
            outcome = sendClassified(ContractSync(academicLibrary_), config, attempt.message);
    }
    if (outcome.result == SyncResult::Sent) sentUpdates.remember(key, attempt.message);
    attempt.result = outcome.result;
    attempt.answer = outcome.answer;
    SyncHistory history(*QryTemporal.remoteServer);
    if (const std::optional<std::string> unrecorded = recordAttempt(history, attempt)) {
        const std::string note = historyFailureText(*unrecorded);
        outcome.failure =
            Error(outcome.failure ? outcome.failure->message() + "\r\n" + note : note);
    }
    return outcome;
}

namespace {

// What the clerk is told of an update: the information box, or the error raised.
void tell(const UpdateResult& outcome) {
    if (outcome.shown) suite::dialogs().information(*outcome.shown);
    if (outcome.failure) throw *outcome.failure;
}

}  // namespace

// An update identical to the last one that went through is recorded as not sent, and
// nothing is shown for it.
void HeaderRules::sendContractUpdateOnce() {
    tell(runContractUpdate(
        {gStUrlu, gStServ, gStPeur}, gEsDocente.COD_EMPL, gEsDocente.NRO_CONT,
        [this] { return ArmarXmlContrato(); }, true));
}

// A header saved inside another operation's transaction (a line save, a copy, an import):
// the update waits for the commit and then sends the contract as stored — the values as
// committed —, once per contract however often the operation saved the header. When the
// transaction rolls back it is dropped, and nothing is sent or recorded.
void HeaderRules::queueContractUpdate() {
    const AcademicConfig config{gStUrlu, gStServ, gStPeur};
    const double teacher = gEsDocente.COD_EMPL;
    const std::string contract = gEsDocente.NRO_CONT;
    afterCommit.queue(
        SentUpdates::key(companyCode(), config, teacher, contract),
        [this, config, teacher, contract] {
            tell(runContractUpdate(
                config, teacher, contract,
                [&] { return storedContract(*this, teacher, contract).message(); }, true));
        });
}

}  // namespace zd::module

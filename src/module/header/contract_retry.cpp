/*
 * Resends stored contracts through HeaderRules::runContractUpdate. The bulk resend reads the list
 * of last failures once, passes each entry to the single resend and gathers the results in one
 * outcome. A zd::Error from one contract becomes a failure text, so the others still get their
 * turn.
 */
#include "module/header/contract_retry.h"

#include "module/header/header_rules.h"
#include "module/header/stored_contract.h"
#include "module/header/sync_history.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {

UpdateResult retryContractUpdate(HeaderRules& dm, double teacher, const std::string& contract) {
    if (!dm.LeerWSDocentes(dm.gStUrlu, dm.gStServ, dm.gStPeur))
        throw Error("La empresa no tiene configurado el servicio de sincronización de docentes.");
    const StoredContract stored = storedContract(dm, teacher, contract);
    // The lambda refers to the local stored, so it is valid just until this function returns.
    return dm.runContractUpdate(
        {dm.gStUrlu, dm.gStServ, dm.gStPeur}, teacher, contract, [&] { return stored.message(); },
        false);
}

RetryAllOutcome retryFailedUpdates(HeaderRules& dm,
                                   const std::function<bool(int done, int total)>& progress) {
    SyncHistory history(*dm.QryTemporal.remoteServer);
    const std::vector<SyncAttempt> failed = history.lastFailures(HeaderRules::companyCode());
    const int total = static_cast<int>(failed.size());
    RetryAllOutcome outcome;
    for (int i = 0; i < total; ++i) {
        // With three failures the calls are (0,3), (1,3), (2,3) and finally (3,3). Stopping at
        // (1,3) leaves one contract attempted and skips the final call.
        if (progress && !progress(i, total)) {
            outcome.stopped = true;
            return outcome;
        }
        const SyncAttempt& last = failed[i];
        const std::string who = sqlNumber(last.teacher) + " / " + last.contract + ": ";
        try {
            const UpdateResult result = retryContractUpdate(dm, last.teacher, last.contract);
            // Sent alone is not enough: an attempt that also carries a failure is listed under
            // failures.
            if (result.result == SyncResult::Sent && !result.failure)
                ++outcome.sent;
            else
                outcome.failures.push_back(
                    who + (result.failure ? result.failure->message() : result.answer));
        } catch (const Error& e) {
            outcome.failures.push_back(who + e.message());
        }
    }
    if (progress) progress(total, total);
    return outcome;
}

}  // namespace zd::module

/*
 * Sends one contract update and sorts what comes back into sent, refused or failed, turning errors
 * into fields of the result. SentUpdates is separate: the caller asks it before sending and tells
 * it afterwards.
 */
#include "module/sync/contract_attempt.h"

#include "module/sync/sync_outcome.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

std::string answerText(const LibraryAnswer& answer) {
    return answer.error.empty() ? answer.result : answer.result + "(" + answer.error + ")";
}

}  // namespace

UpdateResult sendClassified(const ContractSync& sync, const AcademicConfig& config,
                            const std::string& message) {
    // The result starts as Failed, which the two early returns below rely on.
    UpdateResult outcome;
    std::optional<LibraryAnswer> answer;
    try {
        answer = sync.exchange(config, message);
    } catch (const Error& e) {
        outcome.answer = e.message();
        outcome.failure = e;
        return outcome;
    }
    if (!answer) {
        outcome.answer = "No se pudo cargar la biblioteca " + sync.libraryName() + ".";
        return outcome;
    }
    // Set before classifying, so the history keeps the library's answer even when the next call
    // throws.
    outcome.answer = answerText(*answer);
    try {
        outcome.shown = contractSyncOutcome(answer->result, answer->error);
        outcome.result = SyncResult::Sent;
    } catch (const Error& e) {
        outcome.result = answer->result.empty() ? SyncResult::Failed : SyncResult::Refused;
        outcome.failure = e;
    }
    return outcome;
}

// Line breaks keep the parts from running together, and trimming gives a padded contract number
// the same key.
std::string SentUpdates::key(int company, const AcademicConfig& config, double teacher,
                             const std::string& contract) {
    return std::to_string(company) + "\n" + config.url + "\n" + config.service + "\n" +
           sqlNumber(teacher) + "/" + trim(contract);
}

// Only the latest text per key is kept: after A, then B, sending A again counts as changed.
bool SentUpdates::isUnchanged(const std::string& key, const std::string& message) const {
    const auto sent = sent_.find(key);
    return sent != sent_.end() && sent->second == message;
}

}  // namespace zd::module

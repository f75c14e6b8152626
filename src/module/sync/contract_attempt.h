#pragma once
// One contract update as the history keeps it: sent through the academic-system library,
// classified, and what the user is to be told.
#include <map>
#include <optional>
#include <string>

#include "module/sync/contract_sync.h"
#include "module/sync/sync_result.h"
#include "platform/core/error.h"

namespace zd::module {

struct UpdateResult {
    SyncResult result = SyncResult::Failed;
    std::string answer;                // for the history
    std::optional<std::string> shown;  // the information text, when it went through
    std::optional<Error> failure;      // the error to raise, when it did not
};

// Sends the message and classifies the outcome; never throws. The library's failure to load
// is a failure with nothing to show (as it has always been silent); a refusal is an answer
// with a result code, a failure one without (the exchange never got an answer).
UpdateResult sendClassified(const ContractSync& sync, const AcademicConfig& config,
                            const std::string& message);

// The last update that went through for each contract and academic system, so that an
// identical one is not sent again (the rules save a header twice per line change).
class SentUpdates {
public:
    // The company and the service's address belong to the key: the same contract number in
    // another company, or after the address changed, is another system's business.
    static std::string key(int company, const AcademicConfig& config, double teacher,
                           const std::string& contract);
    bool isUnchanged(const std::string& key, const std::string& message) const;
    void remember(const std::string& key, const std::string& message) { sent_[key] = message; }

private:
    std::map<std::string, std::string> sent_;
};

}  // namespace zd::module

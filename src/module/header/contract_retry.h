#pragma once
// Sending contracts again from the synchronisation history: a contract's stored header and
// payroll contract are sent as they are now — also when nothing changed since the last
// update — with the company's academic configuration, and the attempt is recorded.
#include <functional>
#include <string>
#include <vector>

#include "module/sync/contract_attempt.h"

namespace zd::module {

class HeaderRules;

// Throws zd::Error before anything is sent when the company has no academic service, the
// contract has no schedule header, or a value the update needs is missing (the message of
// a header save). Otherwise the attempt's result; nothing is shown.
UpdateResult retryContractUpdate(HeaderRules& dm, double teacher, const std::string& contract);

struct RetryAllOutcome {
    int sent = 0;
    std::vector<std::string> failures;  // "<teacher> / <contract>: <message>"
    bool stopped = false;               // the progress callback asked to stop
};

// Every contract of the company whose last attempt was refused or failed, sent again in
// turn. progress(done, total) is called before each one and at the end; returning false
// stops before the next one.
RetryAllOutcome retryFailedUpdates(HeaderRules& dm,
                                   const std::function<bool(int done, int total)>& progress);

}  // namespace zd::module

#pragma once
// `AfterCommit`: what the module tells another system only once its write transaction has
// committed — the contract update of a header saved inside a line save, a copied schedule or
// an imported sheet. Nothing goes out while a transaction is open: another workstation
// would wait on the lock while the other system answers and the clerk reads its message,
// and a transaction that rolls back must send nothing.
//
// The contract, for whoever opens a write transaction in which the header may be saved:
// after its commit, outside any transaction, it calls run(); when it rolls back, drop().
// Work queued under a key already waiting replaces it in its place, so one action delivers
// one piece of work per key (per contract), with the state last queued.
//
// Belongs to the user's thread, as the data module does.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/error.h"

namespace zd::module {

class AfterCommit {
public:
    void queue(const std::string& key, std::function<void()> work);
    // Runs every work in the order first queued and empties the queue. Each runs even when
    // an earlier one raised; their errors' messages, joined by a line break, come back as one
    // error for the caller to raise once it has done its own remaining steps. A zd::Abort is
    // no error.
    [[nodiscard]] std::optional<Error> run();
    // Forgets every work queued (the transaction rolled back).
    void drop() { queued_.clear(); }
    bool pending() const { return !queued_.empty(); }

private:
    std::vector<std::pair<std::string, std::function<void()>>> queued_;
};

// The error of `first` followed by that of `second` (either may be missing).
std::optional<Error> joinedErrors(const std::optional<Error>& first,
                                  const std::optional<Error>& second);

}  // namespace zd::module

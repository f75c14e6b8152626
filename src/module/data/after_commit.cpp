/*
 * Holds keyed work until the caller's transaction has ended, then runs it and merges the failures
 * into one error. Queuing A, B and A again runs the newer A first, then B.
 */
#include "module/data/after_commit.h"

#include <algorithm>
#include <utility>

namespace zd::module {

void AfterCommit::queue(const std::string& key, std::function<void()> work) {
    const auto waiting = std::find_if(queued_.begin(), queued_.end(),
                                      [&](const auto& entry) { return entry.first == key; });
    if (waiting != queued_.end())
        waiting->second = std::move(work);
    else
        queued_.emplace_back(key, std::move(work));
}

std::optional<Error> AfterCommit::run() {
    // Taken out first: a work that saves again queues for a later run, not this one.
    const auto works = std::exchange(queued_, {});
    std::optional<Error> failure;
    for (const auto& [key, work] : works) {
        // Caught per work, so one failure does not stop the works after it.
        try {
            work();
        } catch (const Abort&) {
        } catch (const Error& e) {
            failure = joinedErrors(failure, e);
        }
    }
    return failure;
}

std::optional<Error> joinedErrors(const std::optional<Error>& first,
                                  const std::optional<Error>& second) {
    // Two missing errors give nullopt, which is how run() reports success.
    if (!first) return second;
    if (!second) return first;
    std::string detail = first->detail();
    // Separates only two non-empty details, so one alone gains no stray line break.
    if (!detail.empty() && !second->detail().empty()) detail += "\n";
    return Error(first->message() + "\r\n" + second->message(), detail + second->detail());
}

}  // namespace zd::module

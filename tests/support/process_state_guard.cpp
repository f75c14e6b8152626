/*
 * Collects snapshot functions registered during static initialisation; a listener runs them all as
 * a test starts and their restorers as it ends.
 */
#include "support/process_state_guard.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zd::test {
namespace {

std::vector<Snapshot>& kept() {
    // Built on first call, because registrations from other files may run before a namespace-scope
    // vector here would be constructed.
    static std::vector<Snapshot> pieces;
    return pieces;
}

class RestoreAfterEachTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { restore_ = saveProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Empties restore_ first, so a snapshot is put back at most once.
        if (restore_) std::exchange(restore_, nullptr)();
    }

private:
    std::function<void()> restore_;
};

}  // namespace

bool keepAcrossTests(Snapshot snapshot) {
    if (kept().empty())  // the first piece installs the listener (GoogleTest owns it)
        ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreAfterEachTest);
    kept().push_back(std::move(snapshot));
    return true;
}

std::function<void()> saveProcessState() {
    std::vector<std::function<void()>> restores;
    restores.reserve(kept().size());
    // Saves in registration order: pieces A, B give restorers A, B, which the loop below runs as
    // B, A.
    for (const Snapshot& save : kept()) restores.push_back(save());
    return [restores = std::move(restores)] {
        for (auto it = restores.rbegin(); it != restores.rend(); ++it) (*it)();
    };
}

}  // namespace zd::test

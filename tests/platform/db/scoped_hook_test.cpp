// A handler set for a while puts back what it replaced, however its scope ends.
#include "platform/db/scoped_hook.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "local_data.h"

namespace zd::db::testing {
namespace {

// Opens a local dataset again and again while ScopedHook objects stand in for its beforeOpen
// handler, and reads from calls which handler ran at each open. SetUp installs the handler that
// logs "own", which must be back once the last hook has left its scope, by the normal end of a
// block or by an exception.
class ScopedHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        declareTeacherFields(ds);
        ds.setLocalData(teacherRows());
        ds.beforeOpen = [this](DataSet&) { calls.push_back("own"); };
    }
    void reopen() {
        ds.close();
        ds.open();
    }

    DataSet ds{"teachers"};
    std::vector<std::string> calls;
};

TEST_F(ScopedHookTest, NestedHooksRunWhileTheyLastAndEachPutsBackWhatItReplaced) {
    {
        const ScopedHook outer(ds.beforeOpen, [this](DataSet&) { calls.push_back("outer"); });
        reopen();
        {
            // A null handler silences the event: this open adds nothing, so the three entries come
            // from the other three opens.
            const ScopedHook heldOff(ds.beforeOpen, nullptr);
            reopen();
        }
        reopen();
    }
    reopen();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "own"}));
}

TEST_F(ScopedHookTest, AnExceptionThroughTheScopePutsTheHandlerBack) {
    EXPECT_THROW(
        {
            const ScopedHook failing(ds.beforeOpen,
                                     [](DataSet&) { throw std::runtime_error("falla"); });
            reopen();
        },
        std::runtime_error);
    reopen();
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
    EXPECT_TRUE(ds.active());
}

}  // namespace
}  // namespace zd::db::testing

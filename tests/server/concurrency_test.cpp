// Two workstations on one file: a writer waits for the other's transaction instead of failing.
#include <chrono>
#include <future>
#include <thread>

#include "server_fixture.h"

namespace zd::server::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class Concurrency : public ServerTest {};

TEST_F(Concurrency, SecondWriterWaitsForTheFirstTransactionAndThenSucceeds) {
    db->beginTransaction();
    db->execute("DtsPTemporal", "UPDATE NM_CONTR SET TIP_REMU = 'M' WHERE COD_EMPL = 1002", {});

    auto other = connect();
    const auto started = Clock::now();
    auto write = std::async(std::launch::async, [&] {
        const int changed = other->execute(
            "DtsPTemporal", "UPDATE NM_CONTR SET IND_ACTI = 'I' WHERE COD_EMPL = 1001", {});
        return std::make_pair(changed, Clock::now() - started);
    });
    // While the first holds its transaction the second is still waiting.
    EXPECT_EQ(write.wait_for(milliseconds(300)), std::future_status::timeout);
    // Readers are not blocked by the writer (WAL) and do not see its uncommitted change.
    auto reader = connect();
    EXPECT_EQ(reader->open("DtsPGeneral", "SELECT COUNT(*) FROM NM_CONTR WHERE TIP_REMU = 'M'", {})
                  .rows[0][0],
              Value(0));
    db->commit();

    const auto [changed, waited] = write.get();  // the lock is free now
    EXPECT_EQ(changed, 2);
    EXPECT_GE(waited, milliseconds(300));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_CONTR WHERE TIP_REMU = 'M' OR IND_ACTI = 'I'"),
              Value(4));
}

}  // namespace
}  // namespace zd::server::testing

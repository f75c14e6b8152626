// The header set's packets on a PostgreSQL server: each packet its own statement in the
// text's order, counted and searched on the server, holding nothing between packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pg_fixture.h"
#include "platform/core/text.h"
#include "platform/db/client_dataset.h"
#include "support/request_log_connection.h"

namespace zd::test {
namespace {

constexpr int kCentres = 1000;

class PgCursor : public PgServerTest {
protected:
    void SetUp() override {
        PgServerTest::SetUp();
        if (IsSkipped()) return;
        exec(
            "INSERT INTO NM_CENDO (COD_EMPR, COD_CENT, NOM_CENT) SELECT 1,"
            " 'C' || lpad(i::text, 4, '0'), 'Centro ' || i FROM generate_series(1, " +
            std::to_string(kCentres) + ") AS i");
        log.target = db.get();
        centres.providerName = "DtsPGeneral";
        centres.remoteServer = &log;
        centres.packetRecords = 100;
        centres.setCommandText(
            "SELECT COD_EMPR, COD_CENT, NOM_CENT FROM NM_CENDO WHERE COD_EMPR = :EMPRESA"
            " ORDER BY COD_CENT");
        centres.params().add("EMPRESA", DataType::SmallInt).setAsSmallInt(1);
    }
    void TearDown() override {
        centres.close();
        PgServerTest::TearDown();
    }
    std::string code() const { return trimRight(centres.fieldByName("COD_CENT").asString()); }
    int openCursors() {
        return static_cast<int>(
            scalar("SELECT count(*) FROM pg_cursors WHERE is_holdable").asInteger());
    }

    RequestLogConnection log;
    db::ClientDataSet centres{"Centros"};
};

TEST_F(PgCursor, TheFirstOpenFetchesOnePacketAndTheServerCountsAndSearches) {
    centres.open();
    EXPECT_EQ(log.rowsFetched, 100u);
    EXPECT_EQ(centres.recordCount(), kCentres);
    EXPECT_EQ(log.rowsFetched, 100u) << "the count is the server's";
    ASSERT_TRUE(centres.locate("COD_CENT", {Value("C0750")}));
    EXPECT_EQ(centres.recNo(), 750);
    EXPECT_LE(log.rowsFetched, 200u) << "only the packet around the row found";
    centres.last();
    EXPECT_EQ(code(), "C1000");
    EXPECT_LE(log.rowsFetched, 300u);

    std::vector<std::string> seen;
    for (centres.first(); !centres.eof(); centres.next()) seen.push_back(code());
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCentres));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(log.rowsFetched, static_cast<std::size_t>(kCentres)) << "every row fetched once";
    EXPECT_EQ(openCursors(), 0) << "no server cursor";
}

// Nothing is held between packets: no server cursor, no open transaction. A packet read
// inside the connection's own transaction is read in it, and a row another session adds
// is found in its place in the text's order.
TEST_F(PgCursor, ItHoldsNothingBetweenPacketsAndMeetsRowsAddedMeanwhile) {
    centres.open();
    EXPECT_EQ(openCursors(), 0);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM pg_stat_activity WHERE state LIKE 'idle in%'").asInteger(), 0);
    auto other = connect();
    other->execute("DtsPGeneral",
                   "INSERT INTO NM_CENDO (COD_EMPR, COD_CENT, NOM_CENT) VALUES (1, 'C0500A', 'X')",
                   {});
    db->beginTransaction();
    exec("UPDATE NM_CENDO SET NOM_CENT = 'Cambiado' WHERE COD_CENT = 'C0900'");
    ASSERT_TRUE(centres.locate("COD_CENT", {Value("C0900")}));
    EXPECT_EQ(trimRight(centres.fieldByName("NOM_CENT").asString()), "Cambiado");
    db->commit();
    ASSERT_TRUE(centres.locate("COD_CENT", {Value("C0500A")}));
    EXPECT_EQ(centres.recNo(), 501);
    EXPECT_EQ(centres.recordCount(), kCentres + 1);
}

}  // namespace
}  // namespace zd::test

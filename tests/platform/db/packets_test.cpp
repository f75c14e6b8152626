// A client dataset that fetches in packets, against the real embedded server: a bounded
// first fetch, and every operation still seeing every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/client_dataset.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "support/request_log_connection.h"

namespace zd::db::testing {
namespace {

constexpr int kCentres = 25;

// kCentres centres "C01".."C25" of company 1, named "Centro 1".."Centro 25", read in
// packets of 10 through a connection that counts the rows the packets bring.
class Packets : public ::testing::Test {
protected:
    explicit Packets(int count = kCentres, std::size_t packet = 10, const char* code = "C%02d")
        : count_(count), packet_(packet), code_(code) {}
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zd_packets_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "docentes.db").string();
        server::createSchema(path);
        db_ = server::openSqliteConnection(path);
        other_ = server::openSqliteConnection(path);
        db_->execute("DtsPGeneral",
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                         std::to_string(count_) +
                         ") INSERT INTO NM_CENDO (COD_EMPR, COD_CENT, NOM_CENT)"
                         " SELECT 1, printf('" +
                         code_ + "', i), 'Centro ' || i FROM n",
                     {});
        log_.target = db_.get();
        centres.providerName = "DtsPGeneral";
        centres.remoteServer = &log_;
        centres.packetRecords = packet_;
        centres.setCommandText(
            "SELECT COD_EMPR, COD_CENT, NOM_CENT FROM NM_CENDO WHERE COD_EMPR = 1");
    }
    void TearDown() override {
        centres.close();
        db_.reset();
        other_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string code() { return centres.fieldByName("COD_CENT").asString(); }

    const int count_;
    const std::size_t packet_;
    const std::string code_;
    ClientDataSet centres{"Centros"};
    std::unique_ptr<server::Connection> db_, other_;
    test::RequestLogConnection log_;
    std::filesystem::path folder_;
};

TEST_F(Packets, OpenFetchesOnePacketAndCountsEveryRowOnTheServer) {
    centres.open();
    EXPECT_EQ(log_.rowsFetched, 10u);
    EXPECT_EQ(centres.recordCount(), kCentres);
    EXPECT_EQ(log_.rowsFetched, 10u) << "the count is the server's";
    std::string last;
    centres.forRow(kCentres - 1, [&] { last = code(); });
    EXPECT_EQ(last, "C25");
}

TEST_F(Packets, AWalkSeesEveryRowInOrderAndEndsAtTheLast) {
    centres.open();
    std::vector<std::string> seen;
    for (centres.first(); !centres.eof(); centres.next()) seen.push_back(code());
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCentres));
    EXPECT_EQ(seen.front(), "C01");
    EXPECT_EQ(seen.back(), "C25");
    EXPECT_EQ(centres.recNo(), kCentres);
}

TEST_F(Packets, LocateLookupLastAndAppendReachRowsNotYetFetched) {
    centres.open();
    EXPECT_EQ(centres.lookup("COD_CENT", {"C22"}, "NOM_CENT"), Value("Centro 22"));
    centres.close();
    log_.rowsFetched = 0;
    centres.open();
    ASSERT_TRUE(centres.locate("COD_CENT", {"C18"}));
    EXPECT_EQ(centres.recNo(), 18);
    EXPECT_EQ(log_.rowsFetched, 20u) << "two packets: only as far as the row found";
    centres.close();
    centres.open();
    centres.last();
    EXPECT_EQ(code(), "C25");
    centres.close();
    centres.open();
    centres.append();
    EXPECT_EQ(centres.recNo(), kCentres + 1) << "a new row goes after the last, fetched or not";
    centres.cancel();
}

// A forward-only walk (a report's) lets go of the rows behind it as further packets come:
// it still sees every row in order, but holds about one packet at any time.
TEST_F(Packets, AForwardOnlyWalkSeesEveryRowHoldingAboutOnePacket) {
    centres.forwardOnly = true;
    centres.open();
    std::vector<std::string> seen;
    int mostHeld = 0;
    for (centres.first(); !centres.eof(); centres.next()) {
        seen.push_back(code());
        mostHeld = std::max(mostHeld, centres.recNo());  // positions count from the first held
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCentres));
    EXPECT_EQ(seen.front(), "C01");
    EXPECT_EQ(seen[10], "C11");
    EXPECT_EQ(seen.back(), "C25");
    EXPECT_LE(mostHeld, 11) << "a packet and the row it was fetched from";
    EXPECT_EQ(log_.rowsFetched, static_cast<std::size_t>(kCentres)) << "each row fetched once";
    try {
        centres.first();
        ADD_FAILURE() << "first() after rows were let go";
    } catch (const Error& refused) {
        EXPECT_EQ(refused.message(),
                  "El conjunto de datos 'Centros' solo avanza: ábralo de nuevo para recorrerlo "
                  "desde el principio");
    }
    centres.close();
    centres.open();
    centres.first();
    EXPECT_EQ(code(), "C01") << "reopened, it walks from the start again";
}

// Each packet is its own statement on a handle of its own: the connection's own transaction
// commits while the cursor is open, the log is checkpointed to its start, and a row another
// workstation adds after the rows read is met by the walk in its key's place.
TEST_F(Packets, AnOpenCursorHoldsUpNoWriteNorTheLogAndMeetsRowsAddedMeanwhile) {
    centres.open();
    db_->beginTransaction();
    db_->execute("DtsPGeneral", "UPDATE NM_CENDO SET NOM_CENT = 'Cambiado' WHERE COD_CENT = 'C01'",
                 {});
    db_->commit();
    other_->execute("DtsPGeneral",
                    "INSERT INTO NM_CENDO (COD_EMPR, COD_CENT, NOM_CENT) VALUES (1, 'C99', 'X')",
                    {});
    int rows = 0;
    for (centres.first(); !centres.eof(); centres.next()) ++rows;
    EXPECT_EQ(rows, kCentres + 1);
    centres.close();
    centres.open();
    EXPECT_EQ(centres.recordCount(), kCentres + 1);
}

// 10 000 centres "C00001".."C10000" in packets of 100, as the header set reads its headers:
// locate, lookup and last reach a far row through the server, fetching only the packet
// around it; whatever walks the rows afterwards still sees each one once, in order, in the
// view taken at open.
class FarRows : public Packets {
protected:
    static constexpr int kMany = 10000;
    FarRows() : Packets(kMany, 100, "C%05d") {}
};

TEST_F(FarRows, LocateAndLastFetchThePacketAroundTheRowNotTheRowsBetween) {
    centres.open();
    ASSERT_TRUE(centres.locate("COD_CENT", {"C07500"}));
    EXPECT_EQ(centres.recNo(), 7500);
    EXPECT_LE(log_.rowsFetched, 200u);
    centres.prior();
    EXPECT_EQ(code(), "C07499");
    centres.next();
    centres.next();
    EXPECT_EQ(code(), "C07501");
    centres.last();
    EXPECT_EQ(code(), "C10000");
    EXPECT_EQ(centres.recNo(), kMany);
    EXPECT_LE(log_.rowsFetched, 300u);
    EXPECT_EQ(centres.lookup("COD_CENT", {"C05000"}, "NOM_CENT"), Value("Centro 5000"));
    EXPECT_EQ(code(), "C10000") << "a lookup does not move";
    EXPECT_LE(log_.rowsFetched, 400u);
    EXPECT_EQ(log_.requests.size(), 1u) << "one open; the searches and packets are its cursor's";
    other_->execute(
        "DtsPGeneral",
        "INSERT INTO NM_CENDO (COD_EMPR, COD_CENT, NOM_CENT) VALUES (1, 'C00200A', 'X')", {});

    std::vector<std::string> seen;
    for (centres.first(); !centres.eof(); centres.next()) seen.push_back(code());
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kMany));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(log_.rowsFetched, static_cast<std::size_t>(kMany)) << "every row fetched once";
}

// Rows already fetched are searched as they stand (edited, posted, inserted), the others on
// the server with the same rules: a case-insensitive prefix, and nothing found at all.
TEST_F(FarRows, ASearchSeesTheRowsAsTheDataSetHoldsThem) {
    centres.open();
    ASSERT_TRUE(
        centres.locate("NOM_CENT", {"centro 750"}, {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(code(), "C00750");
    centres.edit();
    centres.fieldByName("NOM_CENT").setValue(Value("Renombrado"));
    centres.post();
    centres.first();
    ASSERT_TRUE(centres.locate("NOM_CENT", {"Renombrado"}));
    EXPECT_EQ(centres.recNo(), 750);
    EXPECT_FALSE(centres.locate("NOM_CENT", {"Centro 750"})) << "its old name is gone";
    const std::size_t fetched = log_.rowsFetched;
    EXPECT_FALSE(centres.locate("COD_CENT", {"C99999"}));
    EXPECT_EQ(log_.rowsFetched, fetched) << "a search that finds nothing fetches nothing";
    EXPECT_EQ(centres.recNo(), 750);
}

TEST_F(FarRows, DeleteAndAppendAfterAJumpKeepTheirPlaces) {
    centres.open();
    ASSERT_TRUE(centres.locate("COD_CENT", {"C06000"}));
    centres.remove();
    EXPECT_EQ(code(), "C06001") << "the next row becomes current";
    EXPECT_EQ(centres.recordCount(), kMany - 1);
    centres.prior();
    EXPECT_EQ(code(), "C05999");
    centres.append();
    EXPECT_EQ(centres.recNo(), kMany) << "after the last row, fetched or not";
    centres.fieldByName("COD_EMPR").setValue(Value(1));
    centres.fieldByName("COD_CENT").setValue(Value("C20000"));
    centres.post();
    EXPECT_EQ(centres.recordCount(), kMany);
    centres.last();
    EXPECT_EQ(code(), "C20000");
    centres.prior();
    EXPECT_EQ(code(), "C10000");
    EXPECT_LE(log_.rowsFetched, 500u);
}

}  // namespace
}  // namespace zd::db::testing

// A header grid left open on a large company while another workstation saves: the grid holds
// nothing between its packets, so the write-ahead log is checkpointed as the saves go and
// stays small, and the grid still browses every header in key order.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/client_dataset.h"
#include "server/backends.h"
#include "support/temp_database.h"

namespace zd::test {
namespace {

constexpr int kHeaders = 10000;
constexpr int kSaves = 2000;
// The log is checkpointed every 1000 pages (4 MB at SQLite's 4 KiB pages) and then written
// again from its start (4.1 MB measured); a reader holding an older view would make it grow
// with every save.
constexpr long long kLogBound = 8LL * 1024 * 1024;

long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

TEST(OpenGridCheckpoint, SavesFromAnotherWorkstationCheckpointTheLogWhileTheGridIsOpen) {
    TempDatabase file("checkpoint", TempDatabase::Contents::Schema);
    server::loadDemoData(file.path, kHeaders);
    auto grid = server::openSqliteConnection(file.path);
    auto saver = server::openSqliteConnection(file.path);
    const int headers = static_cast<int>(
        grid->open("DtsPGeneral", "SELECT COUNT(*) FROM NM_DHODO WHERE COD_EMPR = 1", {})
            .rows.at(0)
            .at(0)
            .asInteger());
    ASSERT_GE(headers, kHeaders);

    db::ClientDataSet header("QryDiZoduv");
    header.providerName = "DtsPGeneral";
    header.remoteServer = grid.get();
    header.packetRecords = 100;
    header.setCommandText("SELECT * FROM NM_DHODO WHERE COD_EMPR = 1");
    header.open();
    header.setRecNo(headers / 2);  // a far row: a packet in the middle is read too

    const server::ResultSet contracts = saver->open(
        "DtsPGeneral",
        "SELECT COD_EMPL, NRO_CONT FROM NM_DHODO WHERE COD_EMPR = 1 ORDER BY COD_EMPL, NRO_CONT",
        {});
    long long largestLog = 0;
    for (int save = 0; save < kSaves; ++save) {
        const auto& contract =
            contracts.rows.at(static_cast<std::size_t>(save) % contracts.rows.size());
        const std::vector<server::Param> key{{"E", DataType::Float, contract.at(0)},
                                             {"C", DataType::String, contract.at(1)}};
        saver->beginTransaction();
        saver->execute("DtsPGeneral",
                       "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HOR_CONT)"
                       " VALUES (1, :E, :C, 'GUARDADO', 2)",
                       key);
        saver->execute("DtsPGeneral",
                       "UPDATE NM_DHODO SET HOR_SEMA = COALESCE(HOR_SEMA, 0) + 2"
                       " WHERE COD_EMPR = 1 AND COD_EMPL = :E AND NRO_CONT = :C",
                       key);
        saver->commit();
        largestLog = std::max(largestLog, fileSize(file.path + "-wal"));
    }
    EXPECT_LT(largestLog, kLogBound) << "the log was checkpointed while the grid was open";
    // A checkpoint now copies every frame of the log: no reader holds an older view.
    const server::ResultSet checkpoint =
        saver->open("DtsPGeneral", "PRAGMA wal_checkpoint(PASSIVE)", {});
    EXPECT_EQ(checkpoint.rows.at(0).at(0).asInteger(), 0) << "not busy";
    EXPECT_EQ(checkpoint.rows.at(0).at(1).asInteger(), checkpoint.rows.at(0).at(2).asInteger());

    // The open grid still browses every header, in key order, each once.
    std::vector<std::pair<double, std::string>> seen;
    for (header.first(); !header.eof(); header.next())
        seen.emplace_back(header.fieldByName("COD_EMPL").asFloat(),
                          header.fieldByName("NRO_CONT").asString());
    EXPECT_EQ(static_cast<int>(seen.size()), headers);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    header.close();
}

}  // namespace
}  // namespace zd::test

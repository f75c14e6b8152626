// A server restart between two requests: the request that meets it fails with a clear
// Spanish message and writes nothing; the next one reconnects. On a cluster of its own, so
// that no other test sees the restart.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "pg_fixture.h"
#include "server/database_tools.h"
#include "server/postgres/pg_session.h"

namespace zd::test {
namespace {

class OwnCluster {
public:
    OwnCluster() {
        std::random_device random;
        dir =
            std::filesystem::temp_directory_path() / ("zd_pg_restart_" + std::to_string(random()));
        if (run("start") != 0) throw std::runtime_error("no se pudo iniciar el clúster");
        std::ifstream in(dir / "uri");
        std::getline(in, uri);
    }
    ~OwnCluster() { run("stop"); }
    int run(const std::string& action) const {
        const std::string command = "bash '" ZD_SOURCE_DIR "/scripts/pg-cluster.sh' " + action +
                                    " '" + dir.string() + "' >/dev/null";
        return std::system(command.c_str());
    }
    std::filesystem::path dir;
    std::string uri;
};

TEST(PostgresRestart, TheRequestMeetingARestartFailsClearlyAndTheNextReconnects) {
    ZD_REQUIRE_POSTGRES();
    OwnCluster cluster;
    server::createSchema(cluster.uri);
    auto db = server::openPostgresConnection(cluster.uri, "", "");
    const std::string count = "SELECT COUNT(*) FROM NM_CONTR";
    ASSERT_EQ(db->open("DtsPGeneral", count, {}).rows[0][0], Value(0));

    // A transaction under way when the server restarts: nothing of it is kept.
    db->beginTransaction();
    db->execute("DtsPGeneral",
                "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (1, 2, '3')", {});
    ASSERT_EQ(cluster.run("restart"), 0);
    std::string message;
    try {
        db->commit();
    } catch (const Error& e) {
        message = e.message();
    }
    EXPECT_EQ(message, server::kConnectionLostMessage);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->open("DtsPGeneral", count, {}).rows[0][0], Value(0));

    // Outside a transaction: the first request after the restart fails, the next works and
    // its prepared statements are made again.
    ASSERT_EQ(cluster.run("restart"), 0);
    EXPECT_THROW(db->open("DtsPGeneral", count, {}), Error);
    EXPECT_EQ(db->open("DtsPGeneral", count, {}).rows[0][0], Value(0));
    EXPECT_EQ(
        db->execute("DtsPGeneral",
                    "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (1, 2, '3')", {}),
        1);
}

}  // namespace
}  // namespace zd::test

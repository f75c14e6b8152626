// Saving a demo header of the company with the academic system configured sends the
// contract to the demo academic system on the demo's own address (127.0.0.1:18765).
#include <gtest/gtest.h>

#include <filesystem>

#include "academic/academic_test_environment.h"
#include "module/header/header_rules.h"
#include "platform/core/text.h"
#include "server/backends.h"
#include "server/demo/demo_data.h"
#include "support/academic_server_process.h"
#include "support/module_harness.h"

namespace zd::test {
namespace {

// The port is fixed because the demo data brings its own service address; this test configures
// none.
constexpr int kDemoAcademicPort = 18765;

// Runs the header rules on a second SQLite database holding the demo data, in place of the one the
// harness prepares.
class DemoSyncTest : public ModuleHarnessOf<module::HeaderRules> {
protected:
    void SetUp() override {
        ModuleHarnessOf::SetUp();
        if (IsSkipped()) return;
        useAcademicTestEnvironment();
        demoPath = path + ".demo";
        // A file left by an interrupted run would otherwise still hold its tables when the schema
        // is created.
        std::filesystem::remove(demoPath);
        server::createSchema(demoPath);
        server::loadDemoData(demoPath);
        demo = server::openSqliteConnection(demoPath);
        // All three are pointed at the demo connection, since the two data sets keep a
        // remoteServer of their own. They get plain pointers; `demo` remains the owner.
        DCOMCnction.attach(demo.get());
        generalQuery.remoteServer = demo.get();
        CdsGnEmpre.remoteServer = demo.get();
    }
    // The harness goes down first, while the connection its objects point to still exists. Then
    // the connection is closed, and only after that are the database and SQLite's -wal and -shm
    // side files removed.
    void TearDown() override {
        ModuleHarnessOf::TearDown();
        demo.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(demoPath + suffix);
    }

    std::string demoPath;
    std::unique_ptr<server::Connection> demo;
};

TEST_F(DemoSyncTest, SavingADemoHeaderSynchronisesItsContract) {
    // The port is tried before the process starts, so a machine where it is taken skips the test
    // and does not fail it.
    if (!loopbackPortFree(kDemoAcademicPort))
        GTEST_SKIP() << "127.0.0.1:" << kDemoAcademicPort
                     << " is taken; the demo academic system cannot listen on the demo's address";
    AcademicServerProcess academic(kDemoAcademicPort);

    // A header of company 1 that has every value the academic system requires.
    const server::ResultSet complete = demo->open(
        "DtsPGeneral",
        "SELECT h.COD_EMPL, h.NRO_CONT FROM NM_DHODO h JOIN NM_CONTR c ON c.COD_EMPR = h.COD_EMPR"
        " AND c.COD_EMPL = h.COD_EMPL AND c.NRO_CONT = h.NRO_CONT WHERE h.COD_EMPR = 1"
        " AND h.COD_CENT <> '' AND h.COD_AREA <> '' AND h.COD_DPTO <> '' AND h.COD_CADO IS NOT NULL"
        " AND c.FEC_INGR IS NOT NULL AND c.FEC_VENC IS NOT NULL ORDER BY h.COD_EMPL, h.NRO_CONT",
        {});
    // Guards the access to row 0 below. The ORDER BY in the query makes that row the same header
    // on each run.
    ASSERT_FALSE(complete.rows.empty());
    const double teacher = complete.rows[0][0].asFloat();
    // The contract number can come back padded with blanks, which would spoil the search for it in
    // the message.
    const std::string contract = trim(complete.rows[0][1].asString());

    db::ClientDataSet& header = dm->QryDiZoduv;
    header.open();
    // Locates by the whole key, as a teacher may have several contracts; a miss ends the test
    // before another header is edited.
    ASSERT_TRUE(header.locate("COD_EMPR;COD_EMPL;NRO_CONT", {1, teacher, contract}));
    // No field is assigned: entering editing already stamps the row, which gives post() something
    // to save.
    header.edit();
    header.post();

    EXPECT_EQ(dialogs.shown,
              std::vector<std::string>{
                  "information: La sincronización del docente se realizó correctamente.  (0)"});
    const std::string received = academic.logText();
    // The message is built again from the current header, so the set must not move after post().
    // Equality alone would also hold for a wrong header, hence the searches for the teacher and
    // contract below.
    EXPECT_EQ(received, dm->ArmarXmlContrato() + "\n");
    EXPECT_NE(received.find("<DNI>" + floatToText(teacher) + "</DNI>"), std::string::npos)
        << received;
    EXPECT_NE(received.find("<CON_CODNUM>" + contract + "</CON_CODNUM>"), std::string::npos)
        << received;
}

}  // namespace
}  // namespace zd::test

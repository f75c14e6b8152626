// Start-up of the data module: what its creation handler keeps, the lazy link to the form's
// connection and the session accessors.
#include <gtest/gtest.h>

#include <set>

#include "module/composition/dtm_di_zoduv.h"
#include "module/data/data_module_fixture.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite/services/session.h"

namespace zd::test {
namespace {

TEST(DataModuleStart, creationKeepsTheLineTextBindsTheHeaderAndOpensNothing) {
    module::TDtmDiZoduv dm;
    EXPECT_EQ(dm.gStSqlNmDdhod, dm.QryNmDdhod.commandText());
    EXPECT_FALSE(dm.gStSqlNmDdhod.empty());
    EXPECT_TRUE(static_cast<bool>(dm.QryDiZoduv.afterScroll));
    for (db::ClientDataSet* ds : dm.dataSets()) EXPECT_FALSE(ds->active()) << ds->name();
    EXPECT_EQ(dm.DtsDiZoduv.dataSet(), &dm.QryDiZoduv);
    EXPECT_EQ(dm.DtsArboles.dataSet(), nullptr);
}

TEST(DataModuleStart, sessionAccessors) {
    suite::gStCodiUsua = "ADMIN";
    suite::gStNombProg = "ZDiZoduv";
    suite::application().tag = 2;
    EXPECT_EQ(module::TDtmDiZoduv::CodiUsua(), "ADMIN");
    EXPECT_EQ(module::TDtmDiZoduv::NomrProg(), "ZDiZoduv");
    EXPECT_EQ(module::TDtmDiZoduv::companyCode(), 2);
}

// The form links the data module before the master form connects: requests reach the
// server the connection holds when they are made.
TEST_F(DataModuleTest, datasetsLinkedBeforeTheConnectionReachItOnceConnected) {
    suite::SDCOMConnection later;
    module::TDtmDiZoduv early;
    module::linkToForm(early, {.DCOMCnction = &later});
    std::set<server::Connection*> servers;
    for (db::ClientDataSet* ds : early.dataSets()) servers.insert(ds->remoteServer);
    EXPECT_EQ(servers.size(), 1u);
    EXPECT_NE(*servers.begin(), nullptr);

    early.QryGnEmpre.params()[0].setAsInteger(2);
    EXPECT_THROW(early.QryGnEmpre.open(), Error);
    EXPECT_FALSE(early.QryGnEmpre.active());

    later.attach(connection.get());
    early.QryGnEmpre.open();
    EXPECT_EQ(trim(early.QryGnEmpre.fieldValue("NIT_EMPR").asString()), "899123456");
    EXPECT_EQ(early.form.DCOMCnction, &later);
}

}  // namespace
}  // namespace zd::test

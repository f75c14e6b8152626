#pragma once
// The objects a load makes before the main form (generic, data and tree modules, published
// as the suite holds them) on a fresh demo database, the session of user ADMIN, scripted
// dialogs and a QApplication. form(company) creates the main form as the load does, with a
// data module of its own (a load always makes a new one); `dm` is its core, which is all a
// form uses of it but the synchronisation history's retries (headerRules()).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "module/host/demo_database.h"
#include "module/host/qt_application.h"
#include "module/host/session_arguments.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/connection/connection.h"
#include "server/backends.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/gn_libre.h"
#include "support/scripted_dialogs.h"

namespace zd::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        module::host::ensureApplication();
        suite::DtmGnLibre = &gnLibre;
        suite::DtmGnArbol = &gnArbol;
        connection = server::openSqliteConnection(db.path);
    }
    void TearDown() override {
        mainForm.reset();
        dm = nullptr;
        dataModule.reset();
        suite::DtmGnLibre = nullptr;
        suite::DtmGnArbol = nullptr;
    }

    module::ui::TFrmDiZoduv& form(const std::string& company = "1") {
        module::host::SessionArguments session;
        session.protocol = "sqlite";
        session.alias = db.path;
        session.user = "ADMIN";
        session.company = company;
        module::host::storeSession(session);
        mainForm.reset();
        dataModule = module::makeDataModule();
        dm = &module::partOf<module::DataModuleCore>(*dataModule);
        mainForm = std::make_unique<module::ui::TFrmDiZoduv>(*dataModule, gnArbol);
        return *mainForm;
    }
    module::HeaderRules& headerRules() { return module::partOf<module::HeaderRules>(*dataModule); }

    // The first column of the first row of a query on the demo database, null when none.
    Value scalar(const std::string& sql, const std::vector<server::Param>& params = {}) {
        const server::ResultSet rs = connection->open("DtsPGeneral", sql, params);
        return rs.rows.empty() ? Value() : rs.rows.front().front();
    }

    DemoDatabase db;
    std::unique_ptr<server::Connection> connection;
    suite::ScriptedDialogs dialogs;
    suite::DialogsGuard dialogsGuard{&dialogs};
    suite::TDtmGnLibre gnLibre;
    module::DataModulePtr dataModule;
    module::DataModuleCore* dm = nullptr;
    suite::TDtmGnArbol gnArbol;
    std::unique_ptr<module::ui::TFrmDiZoduv> mainForm;
};

}  // namespace zd::test

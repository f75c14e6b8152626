#pragma once
// A data module on a fresh database (the server's schema, no rows) linked to a test form: a real
// SDCOMConnection attached to the database, the master form's general query and company list, the
// lines' query-by-example and a level tree. The suite's generic and tree data modules are created
// and published as the load does; dialogs are scripted. Company 1 is current and the user is
// "PRUEBA". Tests insert their own rows with exec().
//
// The database is a SQLite file, or, with ZD_TEST_BACKEND=postgres in the environment, a
// PostgreSQL database of the test command's cluster (the test is skipped without one). With
// ZD_SHARED_DB (a file path or a postgresql:// URI) the harness works on that existing
// database instead: a second workstation started by a test.
//
// `dm` is the data module seen as the part a test works on — DataModuleCore, HeaderRules or
// LineRules (module/composition/data_module_parts.h) — so a test includes only the headers of
// the parts it uses and a change to another rule header does not rebuild it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "platform/connection/connection.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/backends.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/gn_libre.h"
#include "suite/services/level_tree.h"
#include "suite/services/qbe.h"
#include "suite/services/session.h"
#include "support/pg_test_database.h"
#include "support/scripted_dialogs.h"
#include "support/temp_database.h"

namespace zd::test {

template <class Part>
class ModuleHarnessOf : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* shared = std::getenv("ZD_SHARED_DB")) {
            target = shared;
        } else if (onPostgres()) {
            ZD_REQUIRE_POSTGRES();
            pgDatabase = std::make_unique<PgTestDatabase>("module");
            target = pgDatabase->uri;
        } else {
            target = path;
        }
        connection = openConnection();
        DCOMCnction.attach(connection.get());

        suite::application().tag = 1;
        suite::gStCodiUsua = "PRUEBA";
        suite::DtmGnLibre = &gnLibre;
        suite::DtmGnArbol = &gnArbol;

        generalQuery.providerName = "DtsPGeneral";
        generalQuery.remoteServer = connection.get();
        CdsGnEmpre.providerName = "DtsPGnEmpreLista";
        CdsGnEmpre.remoteServer = connection.get();
        CdsGnEmpre.setCommandText(
            "SELECT COD_EMPR, NOM_EMPR, NIT_EMPR FROM GN_EMPRE ORDER BY COD_EMPR\r\n");

        module::MainFormLink link;
        link.DCOMCnction = &DCOMCnction;
        link.generalQuery = &generalQuery;
        link.CdsGnEmpre = &CdsGnEmpre;
        link.ZbeNmDdhod = &ZbeNmDdhod;
        link.VirtualStringTree1 = &tree;
        link.VirtualStringTree1DblClick = [this] { ++treeDoubleClicks; };
        link.recordViewVisible = [this] { return recordViewVisible; };
        link.focusTeacherBox = [this] { ++teacherBoxFocused; };
        dataModule = module::makeDataModule();
        module::linkToForm(*dataModule, link);
        module::partOf<module::DataModuleCore>(*dataModule).gStValEan = "0";
        dm = &module::partOf<Part>(*dataModule);
    }

    static bool onPostgres() {
        const char* backend = std::getenv("ZD_TEST_BACKEND");
        return backend && std::string(backend) == "postgres";
    }
    // Whether the harness works on a database a test shares with it (ZD_SHARED_DB).
    static bool sharedDatabase() { return std::getenv("ZD_SHARED_DB") != nullptr; }
    // Another workstation's connection to the same database.
    std::unique_ptr<server::Connection> openConnection() const {
        return server::isPostgresTarget(target) ? server::openPostgresConnection(target, {}, {})
                                                : server::openSqliteConnection(target);
    }

    void TearDown() override {
        dm = nullptr;
        dataModule.reset();
        suite::DtmGnLibre = nullptr;
        suite::DtmGnArbol = nullptr;
        DCOMCnction.attach(nullptr);
        connection.reset();
        pgDatabase.reset();
    }

    // One statement on the database, parameters bound by name.
    void exec(const std::string& sql, const std::vector<server::Param>& params = {}) {
        connection->execute("DtsPGeneral", sql, params);
    }
    // The first column of the first row of a query, null when none.
    Value scalar(const std::string& sql, const std::vector<server::Param>& params = {}) {
        const server::ResultSet rs = connection->open("DtsPGeneral", sql, params);
        return rs.rows.empty() ? Value() : rs.rows.front().front();
    }
    // The message of the zd::Error that `action` raises; "" when it raises none.
    static std::string refusal(const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    // A date as an SQL literal of the backend: its day count on SQLite, 'YYYY-MM-DD' on
    // PostgreSQL.
    static std::string day(int year, int month, int dayOfMonth) {
        const DateTime date = DateTime::fromDate(year, month, dayOfMonth);
        if (!onPostgres()) return sqlNumber(date.days);
        char text[16];
        std::snprintf(text, sizeof text, "'%04d-%02d-%02d'", year, month, dayOfMonth);
        return text;
    }

    TempDatabase database{"zd_module"};  // removed after the fixture, its connections closed
    const std::string& path = database.path;
    std::unique_ptr<PgTestDatabase> pgDatabase;  // on PostgreSQL
    std::string target;                          // the database: path, or a URI
    std::unique_ptr<server::Connection> connection;
    suite::SDCOMConnection DCOMCnction;
    suite::TDtmGnLibre gnLibre;
    suite::TDtmGnArbol gnArbol;
    db::ClientDataSet generalQuery{"generalQuery"};
    db::ClientDataSet CdsGnEmpre{"CdsGnEmpre"};
    suite::TZSDBQbe ZbeNmDdhod;
    suite::LevelTree tree;
    suite::ScriptedDialogs dialogs;
    suite::DialogsGuard dialogsGuard{&dialogs};
    bool recordViewVisible = true;
    int teacherBoxFocused = 0;
    int treeDoubleClicks = 0;
    module::DataModulePtr dataModule;
    Part* dm = nullptr;
};

}  // namespace zd::test

#pragma once
// A data module on a fresh SQLite database made from the server's schema, linked to a test
// form: a real SDCOMConnection attached to the database connection and a general query
// dataset on "DtsPGeneral". Company 1 is current. The fixture rows are a few companies,
// one teacher with two contracts ("9" active, "10" active), its reference data and three
// schedule lines of contract "10".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "platform/connection/connection.h"
#include "suite/services/dcom_connection.h"

namespace zd::test {

inline constexpr double kTeacher = 79123456;

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the database (parameters bound by name).
    void exec(const std::string& sql, const std::vector<server::Param>& params = {});
    static server::Param dateParam(const std::string& name, int year, int month, int day);

    std::filesystem::path dir;
    std::unique_ptr<server::Connection> connection;
    suite::SDCOMConnection DCOMCnction;
    db::ClientDataSet generalQuery{"generalQuery"};
    module::DataModulePtr dataModule = module::makeDataModule();
    module::DataModuleCore& dm = module::partOf<module::DataModuleCore>(*dataModule);
    module::MainFormLink link;  // what linkToForm was given

private:
    void insertFixture();
};

}  // namespace zd::test

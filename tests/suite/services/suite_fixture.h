#pragma once
// Test helpers for the suite's stand-ins: scripted dialogs, and a fresh database file made
// from the server's schema for each test, reached through a real connection.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "suite/services/dcom_connection.h"
#include "suite/services/dialogs.h"
#include "support/scripted_dialogs.h"
#include "support/temp_database.h"

namespace zd::suite {

// A database file of its own per test (removed afterwards) and the connection to it.
class SuiteDatabase : public testing::Test {
protected:
    void SetUp() override { connection.connect("sqlite", database.path); }
    void TearDown() override { connection.attach(nullptr); }

    // Plain SQL through the connection, for the fixture rows.
    void exec(const std::string& sql, const std::vector<server::Param>& params = {}) {
        connection.server().execute("DtsPGeneral", sql, params);
    }
    const std::string& path() const { return database.path; }

    test::TempDatabase database{"zd_suite"};  // declared first: outlives the connection
    SDCOMConnection connection;
};

}  // namespace zd::suite

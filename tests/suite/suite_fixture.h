#pragma once
// Test helpers for the suite's stand-ins: scripted dialogs, and a fresh database file made
// from the server's schema for each test, reached through a real connection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "server/schema.h"
#include "suite/dcom_connection.h"
#include "suite/dialogs.h"
#include "support/scripted_dialogs.h"

namespace zd::suite {

// A database file of its own per test (removed afterwards) and the connection to it.
class SuiteDatabase : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = (std::filesystem::temp_directory_path() /
                 ("zd_suite_" + name + "_" + std::to_string(::getpid()) + ".sqlite"))
                    .string();
        std::filesystem::remove(path_);
        server::createSchema(path_);
        connection.connect("sqlite", path_);
    }
    void TearDown() override {
        connection.attach(nullptr);
        std::filesystem::remove(path_);
    }

    // Plain SQL through the connection, for the fixture rows.
    void exec(const std::string& sql, const std::vector<server::Param>& params = {}) {
        connection.server().execute("DtsPGeneral", sql, params);
    }
    const std::string& path() const { return path_; }

    SDCOMConnection connection;

private:
    std::string path_;
};

}  // namespace zd::suite

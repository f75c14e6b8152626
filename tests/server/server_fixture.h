#pragma once
// A fresh database per test: the real schema in a temporary folder plus a small fixture of
// two companies (see server_fixture.cpp), reached through a real connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/error.h"
#include "server/backends.h"

namespace zd::server::testing {

// Day counts of the fixture's dates.
double day(int year, int month, int dayOfMonth);

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Connection> connect() const { return openSqliteConnection(path_.string()); }
    // Runs a query through the general provider.
    ResultSet query(const std::string& sql, const std::vector<Param>& params = {});
    Value scalar(const std::string& sql, const std::vector<Param>& params = {});
    // Runs raw SQL on the file, bypassing the server (fixture set-up only).
    void rawSql(const std::string& sql) const;

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }

    std::unique_ptr<Connection> db;

private:
    std::filesystem::path folder_, path_;
};

// The value of the named column in row `row`.
const Value& cell(const ResultSet& rs, std::size_t row, const std::string& column);
const Column& column(const ResultSet& rs, const std::string& name);

}  // namespace zd::server::testing

#pragma once
// Fixture of the Qt stand-in tests: the Qt application, recorded suite boxes, and a demo
// database of its own per test (the server's schema and demo data on a real SQLite file).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/qt_app.h"
#include "suite/services/dialogs.h"
#include "support/temp_database.h"

namespace zd::suite::qt_testing {

// Records every box as "<kind>: <text>"; questions answer `answer`.
class RecordedDialogs : public Dialogs {
public:
    std::vector<std::string> shown;
    bool answer = false;
    void message(const std::string& t) override { shown.push_back("message: " + t); }
    void information(const std::string& t) override { shown.push_back("information: " + t); }
    void error(const std::string& t) override { shown.push_back("error: " + t); }
    bool confirm(const std::string& t) override {
        shown.push_back("confirm: " + t);
        return answer;
    }
};

class QtSuiteTest : public ::testing::Test {
protected:
    QtSuiteTest() { zd::testing::qtApp(); }
    void SetUp() override { previous_ = setDialogs(&boxes); }
    void TearDown() override { setDialogs(previous_); }

    // A new demo database for this test, removed after the test; its path.
    const std::string& demoDatabase() {
        database_.emplace("zd_qt", test::TempDatabase::Contents::DemoData);
        return database_->path;
    }

    RecordedDialogs boxes;

private:
    Dialogs* previous_ = nullptr;
    std::optional<test::TempDatabase> database_;
};

}  // namespace zd::suite::qt_testing

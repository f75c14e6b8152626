#pragma once
// Fixture of the Qt stand-in tests: the Qt application, recorded suite boxes, and a demo
// database of its own per test (the server's schema and demo data on a real SQLite file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/widgets/qt_app.h"
#include "server/demo_data.h"
#include "server/schema.h"
#include "suite/dialogs.h"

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
    void TearDown() override {
        setDialogs(previous_);
        if (!dbPath_.empty()) std::filesystem::remove(dbPath_);
    }

    // A new demo database for this test; its path.
    const std::string& demoDatabase() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dbPath_ = (std::filesystem::temp_directory_path() /
                   ("zd_qt_" + name + "_" + std::to_string(::getpid()) + ".sqlite"))
                      .string();
        std::filesystem::remove(dbPath_);
        server::createSchema(dbPath_);
        server::loadDemoData(dbPath_);
        return dbPath_;
    }

    RecordedDialogs boxes;

private:
    Dialogs* previous_ = nullptr;
    std::string dbPath_;
};

}  // namespace zd::suite::qt_testing

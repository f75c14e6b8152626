#pragma once
// A fresh demonstration database (the server's schema and demo data) in a temporary file,
// removed at the end of the test. Each test gets its own file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "server/demo_data.h"
#include "server/schema.h"

namespace zd::test {

class DemoDatabase {
public:
    DemoDatabase() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path = (std::filesystem::temp_directory_path() /
                ("zd_host_" + name + "_" + std::to_string(::getpid()) + ".sqlite"))
                   .string();
        removeFiles();
        server::createSchema(path);
        server::loadDemoData(path);
    }
    ~DemoDatabase() { removeFiles(); }
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    std::string path;

private:
    void removeFiles() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path + suffix);
    }
};

}  // namespace zd::test

#pragma once
// A SQLite file of its own in the temporary folder, named
// "<prefix>_<suite>_<test>_<pid>_<n>.sqlite" so that no other test, process or instance
// shares it. Whatever an earlier run left under that name is removed first; the file and its
// -wal, -shm and -journal companions are removed by the destructor (close every connection
// to it before). Outside a test the suite and test names read "none".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "server/database_tools.h"
#include "server/demo/demo_data.h"

namespace zd::test {

class TempDatabase {
public:
    enum class Contents {
        Schema,    // the server's schema, no rows
        DemoData,  // the schema and the demonstration data
    };

    // Throws what createSchema / loadDemoData throw.
    explicit TempDatabase(const std::string& prefix, Contents contents = Contents::Schema)
        : path(uniquePath(prefix)) {
        removeFiles();
        server::createSchema(path);
        if (contents == Contents::DemoData) server::loadDemoData(path);
    }
    ~TempDatabase() { removeFiles(); }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    const std::string path;

private:
    static std::string uniquePath(const std::string& prefix) {
        static int made = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        return (std::filesystem::temp_directory_path() /
                (prefix + "_" + name + "_" + std::to_string(::getpid()) + "_" +
                 std::to_string(++made) + ".sqlite"))
            .string();
    }
    void removeFiles() const {
        std::error_code ignored;  // a file that is not there is what we want
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path + suffix, ignored);
    }
};

}  // namespace zd::test

/*
 * Builds the folder, the schema, the demo data and then the optional statement, in that order,
 * since each step needs the one before.
 */
#include "bench_database.h"

#include <random>
#include <system_error>

#include "platform/connection/connection.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "server/demo/demo_data.h"

namespace zd::bench {

BenchDatabase::BenchDatabase(const std::string& name, const std::string& preparation, int teachers)
    : folder_(std::filesystem::temp_directory_path() /
              ("zd_bench_" + name + "_" + std::to_string(std::random_device()()))),
      path_((folder_ / "docentes.db").string()) {
    std::filesystem::create_directories(folder_);
    try {
        server::createSchema(path_);
        server::loadDemoData(path_, teachers);
        if (!preparation.empty())
            server::openSqliteConnection(path_)->execute("DtsPGeneral", preparation, {});
    } catch (...) {
        // A constructor that throws gets no destructor call, so the folder goes here; the
        // error_code overload keeps a failed removal from replacing the exception rethrown below.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

BenchDatabase::~BenchDatabase() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace zd::bench

#pragma once
// The benchmarks' database: the server's schema and demo data with kTeachers generated
// teachers in company 1, built in a temporary folder of its own and removed with the folder
// by the destructor. Each benchmark keeps its own, so that what one writes never changes
// what another measures.
#include <filesystem>
#include <string>

namespace zd::bench {

inline constexpr int kTeachers = 10000;
inline constexpr double kFirstTeacher = 1090000001;  // the generated teachers are numbered on

class BenchDatabase {
public:
    // name tells the folders apart ("zd_bench_<name>_<random>"); preparation, when not
    // empty, is one statement run on the built database; teachers is the number of
    // generated teachers (one header each). Throws zd::Error when building or preparing fails.
    explicit BenchDatabase(const std::string& name, const std::string& preparation = {},
                           int teachers = kTeachers);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    const std::string& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace zd::bench

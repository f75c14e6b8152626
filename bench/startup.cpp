// Start-up: a whole process that loads the module as a host does (session, the six objects,
// the header data set opened on the company's headers, the main form built offscreen) up to
// its first screen and ends (zd_startup_probe), on the demo database with no generated
// teachers (about ten headers in company 1) and with 100 000 generated teachers (one header
// each), on SQLite and, with ZD_PG_URI set, on PostgreSQL. The small database is the
// baseline: the large one's `ratio` says how much the first screen grows with the data (1 =
// not at all). Each process starts Qt afresh, as a workstation does. A report, not a
// pass/fail check.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "server/database_tools.h"
#include "server/demo/demo_data.h"

extern char** environ;

namespace {

constexpr int kLarge = 100000;

const std::string& sqliteDatabase(int teachers) {
    static std::unique_ptr<zd::bench::BenchDatabase> small, large;
    std::unique_ptr<zd::bench::BenchDatabase>& slot = teachers == 0 ? small : large;
    if (!slot)
        slot = std::make_unique<zd::bench::BenchDatabase>("startup_" + std::to_string(teachers),
                                                          std::string(), teachers);
    return slot->path();
}

// The password of the benchmark's login, made at random once per run.
const std::string& loginPassword() {
    static const std::string password = [] {
        std::random_device random;
        return "zd" + std::to_string(random()) + std::to_string(random());
    }();
    return password;
}

void pgAdmin(const std::string& sql) {
    PGconn* conn = PQconnectdb(std::getenv("ZD_PG_URI"));
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(conn, sql.c_str()));
    PQfinish(conn);
}

// A database of the cluster with the demo data and `teachers` generated ones, dropped at exit.
class PgStartupDatabase {
public:
    explicit PgStartupDatabase(int teachers)
        : name_("zd_startup_" + std::to_string(teachers) + "_" + std::to_string(::getpid())) {
        pgAdmin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        pgAdmin("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
        const std::string cluster = std::getenv("ZD_PG_URI");
        const auto query = cluster.find('?');
        uri = "postgresql:///" + name_ + (query == std::string::npos ? "" : cluster.substr(query));
        zd::server::createSchema(uri);
        zd::server::loadDemoData(uri, teachers);
        // The demo user ADMIN logs in as the role "ADMIN", with a password made for this run.
        pgAdmin(
            "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ADMIN')"
            " THEN CREATE ROLE \"ADMIN\" LOGIN; END IF; END $$");
        pgAdmin("ALTER ROLE \"ADMIN\" PASSWORD '" + loginPassword() + "'");
        PGconn* conn = PQconnectdb(uri.c_str());
        for (const char* sql :
             {"GRANT ALL ON ALL TABLES IN SCHEMA public TO \"ADMIN\"",
              "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO \"ADMIN\"", "VACUUM ANALYZE"})
            PQclear(PQexec(conn, sql));
        PQfinish(conn);
    }
    ~PgStartupDatabase() { pgAdmin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)"); }
    std::string uri;

private:
    std::string name_;
};

const std::string& pgDatabase(int teachers) {
    static std::unique_ptr<PgStartupDatabase> small, large;
    std::unique_ptr<PgStartupDatabase>& slot = teachers == 0 ? small : large;
    if (!slot) slot = std::make_unique<PgStartupDatabase>(teachers);
    return slot->uri;
}

// The probe beside this program.
std::string probePath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zd_startup_probe")
        .string();
}

// Runs the probe on the target to its end; true when it loaded the module.
bool runProbe(const std::string& probe, const std::string& target) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(target.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, probe.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Startup(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    const int teachers = static_cast<int>(state.range(1));
    if (postgres && !std::getenv("ZD_PG_URI")) {
        state.SkipWithError("ZD_PG_URI no está definido (scripts/pg-cluster.sh start DIR)");
        return;
    }
    const std::string& target = postgres ? pgDatabase(teachers) : sqliteDatabase(teachers);
    const std::string probe = probePath();
    if (postgres) setenv("ZD_STARTUP_PASSWORD", loginPassword().c_str(), 1);
    // The first process warms the file cache and the server: untimed, so no size pays for it.
    if (!runProbe(probe, target)) {
        state.SkipWithError("the module did not load");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = zd::bench::Clock::now();
        const bool loaded = runProbe(probe, target);
        const double elapsed = zd::bench::secondsSince(start);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (!loaded) {
            state.SkipWithError("the module did not load");
            return;
        }
    }
    const std::string name = postgres ? "startup_pg" : "startup";
    if (teachers == 0)
        zd::bench::recordBaseline(state, name, seconds);
    else
        zd::bench::reportRatio(state, name, seconds);
}

BENCHMARK(BM_Startup)
    ->Name("startup")
    ->ArgNames({"pg", "teachers"})
    ->Args({0, 0})
    ->Args({0, kLarge})
    ->Args({1, 0})
    ->Args({1, kLarge})
    ->UseManualTime()
    // A process takes some 100 ms: enough of them that a burst of other work on the machine
    // weighs little.
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// zd_workstations: many workstations saving schedule lines on one database at once.
//
//   zd_workstations --db TARGET [--stations N] [--saves K] [--shared]
//
// TARGET is a SQLite file or a "postgresql://" URI holding the demo data with at least
// 1000 + N generated teachers (zdserver init --db TARGET --teachers 2000). The program
// starts N processes of itself, each its own session (connection and data module) on
// TARGET; each saves the Monday line of its own teacher's contract K times (its end moved
// each time, so the weekly hours, the base salary and both header saves change), or, with
// --shared, all of them the lines of one contract. It prints the save times' p50/p95/p99,
// the saves per second of all of them together, the refusals (a row another workstation
// changed first), and then checks the header of every contract saved: its weekly hours must
// be its lines' total and its base salary that total's. Exit status 0 when every header
// agrees, 1 otherwise. A measurement, not a pass/fail check of speed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../line_save_scenario.h"
#include "platform/core/error.h"
#include "server/backends.h"

extern char** environ;

namespace {

constexpr double kFirstTeacher = 1090001001;  // generated teacher 1000: the first station's

std::unique_ptr<zd::server::Connection> connect(const std::string& target) {
    if (zd::server::isPostgresTarget(target))
        return zd::server::openPostgresConnection(target, "", std::string());
    return zd::server::openSqliteConnection(target);
}

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return argv[i + 1];
    return fallback;
}
bool flag(int argc, char** argv, const std::string& name) {
    return std::find(argv + 1, argv + argc, name) != argv + argc;
}

// One workstation: K saves, their times in microseconds written to `out` after a first line
// "<loop start> <loop end> <refusals>" (seconds of the monotonic clock).
int station(const std::string& target, double teacher, int saves, const std::string& out) {
    auto session = std::make_unique<zd::bench::ModuleSession>(connect(target), teacher);
    if (!session->found) {
        std::fprintf(stderr, "no se encontró el docente %.0f o sus líneas\n", teacher);
        return 1;
    }
    std::vector<double> micros;
    int refused = 0;
    const double start = monotonicSeconds();
    for (int save = 0; save < saves; ++save) {
        const double before = monotonicSeconds();
        try {
            zd::db::ClientDataSet& lines = session->dm->QryNmDdhod;
            lines.edit();
            lines.setFieldValue("HFI_DIUR", zd::DateTime(zd::bench::mondayEnd(save)));
            lines.post();
            micros.push_back((monotonicSeconds() - before) * 1e6);
        } catch (const zd::Error&) {
            // Another workstation changed a row first: the clerk reads the data again.
            ++refused;
            session.reset();
            session = std::make_unique<zd::bench::ModuleSession>(connect(target), teacher);
        }
    }
    const double end = monotonicSeconds();
    std::ofstream file(out);
    file.precision(17);
    file << start << ' ' << end << ' ' << refused << '\n';
    for (const double m : micros) file << m << '\n';
    return 0;
}

double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

// Headers of the contracts saved whose weekly hours are not their lines' total or whose base
// salary is not that total's (category value × hours × 4 weeks).
long long headersOutOfStep(const std::string& target, double first, int count) {
    auto db = connect(target);
    const zd::server::ResultSet rows = db->open(
        "DtsPGeneral",
        "SELECT COUNT(*) FROM NM_DHODO H JOIN NM_DCADO C ON C.COD_EMPR = H.COD_EMPR"
        " AND C.COD_CADO = H.COD_CADO"
        " WHERE H.COD_EMPR = 1 AND H.NRO_CONT = '1' AND H.COD_EMPL >= :FIRST"
        " AND H.COD_EMPL < :LAST AND (H.HOR_SEMA <> (SELECT SUM(L.INT_DIUR) + SUM(L.INT_NOCT)"
        " FROM NM_DDHOD L WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL = H.COD_EMPL"
        " AND L.NRO_CONT = H.NRO_CONT)"
        " OR ABS(H.SUE_BASI - C.VAL_CADO * H.HOR_SEMA * 4) > 0.005)",
        {{"FIRST", zd::DataType::Float, zd::Value(first)},
         {"LAST", zd::DataType::Float, zd::Value(first + count)}});
    return rows.rows.at(0).at(0).asInteger();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string target = option(argc, argv, "--db", "");
    if (target.empty()) {
        std::fprintf(stderr,
                     "uso: zd_workstations --db DESTINO [--stations N] [--saves K] "
                     "[--shared]\n");
        return 2;
    }
    const int saves = std::atoi(option(argc, argv, "--saves", "200").c_str());
    if (const std::string child = option(argc, argv, "--child", ""); !child.empty())
        return station(target, std::atof(option(argc, argv, "--teacher", "0").c_str()), saves,
                       child);

    const int stations = std::atoi(option(argc, argv, "--stations", "10").c_str());
    const bool shared = flag(argc, argv, "--shared");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zd_ws_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<pid_t> children;
    for (int i = 0; i < stations; ++i) {
        const std::string out = (folder / ("ws_" + std::to_string(i))).string();
        char teacher[32];
        std::snprintf(teacher, sizeof teacher, "%.0f", kFirstTeacher + (shared ? 0 : i));
        const std::string count = std::to_string(saves);
        std::vector<std::string> args = {self,      "--db", target,      "--saves", count,
                                         "--child", out,    "--teacher", teacher};
        std::vector<char*> argvChild;
        for (auto& a : args) argvChild.push_back(a.data());
        argvChild.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argvChild.data(), environ) == 0)
            children.push_back(pid);
    }
    int failed = 0;
    for (const pid_t pid : children) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {}
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    std::vector<double> micros;
    double first = 1e300, last = 0;
    long long refused = 0;
    for (int i = 0; i < stations; ++i) {
        std::ifstream file(folder / ("ws_" + std::to_string(i)));
        double start = 0, end = 0;
        long long r = 0;
        if (!(file >> start >> end >> r)) continue;
        first = std::min(first, start);
        last = std::max(last, end);
        refused += r;
        for (double m; file >> m;) micros.push_back(m);
    }
    std::filesystem::remove_all(folder);
    std::sort(micros.begin(), micros.end());
    const double seconds = last > first ? last - first : 0;
    std::printf("estaciones %d%s, guardados %zu, rechazados %lld, estaciones fallidas %d\n",
                stations, shared ? " (un contrato)" : "", micros.size(), refused, failed);
    std::printf("p50 %.1f ms  p95 %.1f ms  p99 %.1f ms  guardados/s %.0f\n",
                percentile(micros, 0.50) / 1e3, percentile(micros, 0.95) / 1e3,
                percentile(micros, 0.99) / 1e3,
                seconds > 0 ? static_cast<double>(micros.size()) / seconds : 0.0);
    const long long outOfStep = headersOutOfStep(target, kFirstTeacher, shared ? 1 : stations);
    std::printf("horarios desfasados de sus líneas: %lld\n", outOfStep);
    return outOfStep == 0 && failed == 0 ? 0 : 1;
}

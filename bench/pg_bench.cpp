// The PostgreSQL backend, on the throwaway cluster named by ZD_PG_URI (scripts/pg-cluster.sh;
// skipped without it), on a 10 000-teacher database built once and dropped at exit:
// - point query: a teacher's names by company and identification (the module's QryBiEmple
//   text) through zd::db::ClientDataSet on the PostgreSQL connection, beside the same SELECT
//   as a raw libpq prepared statement on the same socket (the baseline, run first); counter
//   `ratio` = client dataset / raw;
// - line save: editing one line and saving it with all its effects through the data module
//   (the line and the header's totals in one transaction, the header row locked first),
//   beside the same statements as raw libpq prepared statements in one transaction; counter
//   `ratio` = module / raw, `requests` per save of the module.
// A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "counting_connection.h"
#include "line_save_scenario.h"
#include "pg_bench_database.h"
#include "platform/db/client_dataset.h"
#include "server/database_tools.h"
#include "server/demo/demo_data.h"
#include "server/postgres/pg_connection.h"
#include "teacher_query.h"

namespace {

using zd::bench::Clock;
using zd::bench::kTeachers;
using zd::bench::secondsSince;
using zd::bench::teacher;

using zd::bench::pgClusterUri;

// Returns nullptr after marking the run as skipped, so a caller only has to return. The URI is
// tested before the static below because building the database needs it.
const std::string* databaseUri(benchmark::State& state) {
    if (!pgClusterUri()) {
        state.SkipWithError("ZD_PG_URI no está definido (scripts/pg-cluster.sh start DIR)");
        return nullptr;
    }
    // Built by the first benchmark that gets this far and shared by the later ones, before any of
    // them starts its clock; its destructor drops the database at exit.
    static const zd::bench::PgBenchDatabase database("pg", kTeachers);
    return &database.uri;
}

std::unique_ptr<zd::server::PgConnection> connect(const std::string& uri) {
    std::string none;
    return std::make_unique<zd::server::PgConnection>(uri, "", none);
}

// One libpq prepared statement on a connection, run with text parameters.
class RawStatement {
public:
    // Borrows the connection, which must outlive it. PostgreSQL keeps a prepared name for the
    // whole session, so names must differ within one connection. Passing no parameter types lets
    // the server infer them from the columns, which is why text such as "1" fits every parameter.
    // `sql` is read only here, so a temporary's c_str() will do.
    RawStatement(PGconn* conn, std::string name, const char* sql)
        : conn_(conn), name_(std::move(name)) {
        PQclear(PQprepare(conn_, name_.c_str(), sql, 0, nullptr));
    }
    // The caller owns the result and must PQclear it. `values` only points into `params`, which is
    // enough because the call waits for the server's answer. The last 0 asks for results as text.
    PGresult* run(const std::vector<std::string>& params) {
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p.c_str());
        return PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values.size()), values.data(),
                              nullptr, nullptr, 0);
    }

private:
    PGconn* conn_;
    std::string name_;
};

void BM_Pg_PointQuery_RawLibpq(benchmark::State& state) {
    const std::string* uri = databaseUri(state);
    if (!uri) return;
    auto connection = connect(*uri);
    PGconn* conn = connection->session().raw();  // the backend's own socket
    RawStatement st(conn, "bench_point",
                    "select nom_empl, ape_empl, cod_inte, tip_docu from bi_emple"
                    " where cod_empr = $1 and cod_empl = $2");
    // `i` counts queries and `found` counts rows; with one row per teacher they end equal.
    std::int64_t i = 0, found = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        char employee[32];
        // "%.0f" writes the key as plain digits, with no exponent or decimals, as the cod_empl
        // parameter needs.
        std::snprintf(employee, sizeof employee, "%.0f", teacher(i++));
        PGresult* r = st.run({"1", employee});
        for (int row = 0; row < PQntuples(r); ++row) {
            // PQgetvalue points into the result, so the names are copied out before PQclear.
            std::string names(PQgetvalue(r, row, 0)), surnames(PQgetvalue(r, row, 1));
            benchmark::DoNotOptimize(names.data());
            benchmark::DoNotOptimize(surnames.data());
            ++found;
        }
        PQclear(r);
    }
    zd::bench::recordBaseline(state, "pg_point_query", secondsSince(start));
    if (found != i) state.SkipWithError("a teacher was not found");
}

void BM_Pg_PointQuery_ClientDataSet(benchmark::State& state) {
    const std::string* uri = databaseUri(state);
    if (!uri) return;
    auto connection = connect(*uri);
    zd::db::ClientDataSet qry("QryBiEmple");
    // Set up before the clock starts, as the baseline's PQprepare is, so both times cover only the
    // queries.
    zd::bench::prepareTeacherQuery(qry, *connection);
    const auto start = Clock::now();
    zd::bench::queryTeachers(state, qry);
    zd::bench::reportRatio(state, "pg_point_query", secondsSince(start));
}

void BM_Pg_LineSave_RawLibpq(benchmark::State& state) {
    using zd::bench::kLineTeacher;
    const std::string* uri = databaseUri(state);
    if (!uri) return;
    auto connection = connect(*uri);
    PGconn* conn = connection->session().raw();
    // Takes $1 to $3, so conditions appended to it are literals and every statement using it runs
    // with the same `contract` list.
    const std::string key = " WHERE COD_EMPR = $1 AND COD_EMPL = $2 AND NRO_CONT = $3";
    auto exec = [&](const char* sql) { PQclear(PQexec(conn, sql)); };
    // Takes over the result: copies the first column of the first row, then clears it. No row, or
    // a null, gives an empty string.
    auto first = [](PGresult* r) {
        const std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return v;
    };
    RawStatement lineRow(conn, "b1",
                         ("SELECT zd_rowid FROM NM_DDHOD" + key + " AND DIA_SEMA = '1'").c_str());
    RawStatement headerRow(conn, "b2", ("SELECT zd_rowid FROM NM_DHODO" + key).c_str());
    RawStatement updateLine(conn, "b3",
                            "UPDATE NM_DDHOD SET HFI_DIUR = $1, INT_DIUR = $2, ACT_USUA = $3,"
                            " ACT_HORA = $4, ACT_ESTA = 'M' WHERE zd_rowid = $5");
    // The row lock lasts until COMMIT. It is taken before the hours are summed, so another save
    // that locks the same header waits and then sums lines already committed.
    RawStatement lockHeader(conn, "b4",
                            "SELECT HOR_SEMA FROM NM_DHODO WHERE zd_rowid = $1 FOR UPDATE");
    RawStatement weeklyHours(
        conn, "b5", ("SELECT (SUM(INT_DIUR) + SUM(INT_NOCT)) SUMA FROM NM_DDHOD" + key).c_str());
    // Finds no row, since company 1's was deleted when the database was built, but its round trip
    // still counts, once for each of the two header saves.
    RawStatement academicSystem(conn, "b6",
                                "SELECT WES_URLU, WES_SERV, WES_PEUR FROM GN_WEBSE"
                                " WHERE COD_EMPR = $1 AND TIP_SERV = 'D'");
    RawStatement categoryValue(conn, "b7",
                               "SELECT VAL_CADO FROM NM_DCADO WHERE COD_EMPR = $1 AND COD_CADO ="
                               " (SELECT COD_CADO FROM NM_DHODO WHERE zd_rowid = $2)");
    RawStatement saveHours(conn, "b8",
                           "UPDATE NM_DHODO SET HOR_SEMA = $1, ACT_USUA = $2, ACT_HORA = $3,"
                           " ACT_ESTA = 'M' WHERE zd_rowid = $4");
    RawStatement saveSalary(conn, "b9",
                            "UPDATE NM_DHODO SET SUE_BASI = $1, ACT_HORA = $2 WHERE zd_rowid = $3");
    RawStatement latestLastDate(conn, "b10",
                                ("SELECT MAX(FEC_FINA) FEC_FINA FROM NM_DDHOD" + key).c_str());
    RawStatement activeContract(
        conn, "b11", ("SELECT FEC_VENC FROM NM_CONTR" + key + " AND IND_ACTI = 'A'").c_str());
    char teacherText[32];
    std::snprintf(teacherText, sizeof teacherText, "%.0f", kLineTeacher);
    const std::vector<std::string> contract = {"1", teacherText, "1"};
    // Both row ids are looked up once, outside the timed loop; the updates then address their rows
    // directly.
    const std::string line = first(lineRow.run(contract));
    const std::string header = first(headerRow.run(contract));

    std::int64_t i = 0;
    std::string hours;
    const auto start = Clock::now();
    for (auto _ : state) {
        // Seconds run from 10 to 49, so they always have two digits: save 39 gives 49, save 40
        // gives 10 again.
        const std::string now = "2025-12-10 12:00:" + std::to_string(10 + i % 40);
        // mondayEnd is a fraction of a day, 10/24 or 9/24; comparing with the midpoint 9.5/24
        // avoids testing doubles for equality.
        const std::string end =
            zd::bench::mondayEnd(i) > 9.5 / 24 ? "1899-12-30 10:00" : "1899-12-30 09:00";
        exec("BEGIN");
        PQclear(
            updateLine.run({end, std::to_string(zd::bench::mondayHours(i)), "BENCH", now, line}));
        // Moved on only after the update has used it; from here `i` is the number of saves made,
        // as weeklyHoursAfter expects.
        ++i;
        PQclear(lockHeader.run({header}));
        // Sees the line just updated, being in the same transaction: 4 + 3 = 7 after the first
        // save, 4 + 2 = 6 after the second.
        hours = first(weeklyHours.run(contract));
        PQclear(academicSystem.run({"1"}));
        PQclear(saveHours.run({hours, "BENCH", now, header}));
        // With no category row the text is empty and atof gives 0, so the salary becomes 0.
        const double value = std::atof(first(categoryValue.run({"1", header})).c_str());
        PQclear(academicSystem.run({"1"}));
        // A value of 1000 and 7 hours give 1000 * 7 * 4 = 28000.
        PQclear(
            saveSalary.run({std::to_string(value * std::atof(hours.c_str()) * 4), now, header}));
        exec("COMMIT");
        // These two run after the commit, each as its own implicit transaction, so the header lock
        // is already released.
        const std::string latest = first(latestLastDate.run(contract));
        const std::string expiry = first(activeContract.run(contract));
        benchmark::DoNotOptimize(latest == expiry);
    }
    zd::bench::recordBaseline(state, "pg_line_save", secondsSince(start));
    // Each save writes absolute hours, so the expected total depends only on this run's count and
    // not on what an earlier run left.
    if (std::atoi(hours.c_str()) != zd::bench::weeklyHoursAfter(i))
        state.SkipWithError("the weekly hours are not the lines' total");
}

void BM_Pg_LineSave_Module(benchmark::State& state) {
    const std::string* uri = databaseUri(state);
    if (!uri) return;
    // The session takes ownership of the connection and opens its datasets here, ahead of the
    // clock.
    zd::bench::ModuleSession session(connect(*uri));
    if (!session.found) {
        state.SkipWithError("the benchmark's teacher or its lines were not found");
        return;
    }
    // Read after the session is open, so the requests that opened it are left out of the per-save
    // figure.
    const std::int64_t requestsBefore = session.server.requests;
    const auto start = Clock::now();
    const std::int64_t saves = zd::bench::saveMondayLine(state, session);
    // The key must match the one the raw run recorded under, or the ratio has no baseline.
    zd::bench::reportRatio(state, "pg_line_save", secondsSince(start));
    zd::bench::checkLineSaves(state, session, saves, requestsBefore);
}

// Each baseline runs before the variant whose ratio it gives.
BENCHMARK(BM_Pg_PointQuery_RawLibpq);
BENCHMARK(BM_Pg_PointQuery_ClientDataSet);
BENCHMARK(BM_Pg_LineSave_RawLibpq);
BENCHMARK(BM_Pg_LineSave_Module);

}  // namespace

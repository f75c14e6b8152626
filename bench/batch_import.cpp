// Lines in bulk, at two sizes (2 000 and 20 000 rows), each beside its raw baseline in the
// same run:
// - batch_import: a sheet of N new lines read into one header (kImportTeacher's contract "1")
//   through the module's import — every row built cell by cell through the rules of typing
//   (without the line set), the clash warning, one transaction, then the header's weekly hours,
//   base salary and expiry once —, beside the same N inserts (the same 19 columns, every value
//   bound) and the header's update as raw prepared sqlite3 statements in one transaction. The lines
//   are removed again (untimed) after each iteration. Counters: requests per row of the
//   module, and `ratio`.
//   batch_import/module_with_form: the same import with the module loaded as a host loads
//   it, its main form (offscreen) on the header and its line grid attached (`ratio` to the
//   same baseline).
// - company_export: the lines of every header of company 1 (20 000 generated teachers, three
//   lines each) as a CSV sheet of the grid's columns, through the module — one query of the
//   lines, read a packet at a time, and one read of each reference table for the names —
//   beside one raw SELECT of the same lines with their names joined, written as CSV text of
//   the same columns; on SQLite, and on PostgreSQL with ZD_PG_URI (skipped without).
//   Counters: `requests` of the module's export (a cursor's packets counted one each),
//   `rows`, and `ratio`.
// The import's rows fall on distinct days, so none clashes with another, and each adds one
// day-time hour, so that the weekly hours stay inside their column.
// A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "counting_connection.h"
#include "line_save_scenario.h"
#include "module/composition/data_module_parts.h"
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/lines/line_rules.h"
#include "module/lines/lines_csv.h"
#include "module_load.h"
#include "pg_bench_database.h"
#include "platform/core/csv.h"
#include "platform/core/datetime.h"
#include "platform/core/format_settings.h"
#include "platform/core/sheet_csv.h"
#include "platform/core/text.h"
#include "server/backends.h"
#include "server/postgres/pg_connection.h"

namespace {

using zd::bench::Clock;
using zd::bench::secondsSince;

constexpr double kImportTeacher = zd::bench::kFirstTeacher;
constexpr int kExportTeachers = 20000;

const std::vector<std::string> kImportColumns = {"DIA_SEMA", "COD_ASIG", "HIN_DIUR", "HFI_DIUR",
                                                 "COD_GRUP", "COD_CCOS", "COD_COGN", "FEC_INIC",
                                                 "FEC_FINA", "COD_FRAN", "POR_CENT"};

const char* const kSubjects[] = {"MAT101", "MAT102", "FIS101", "SIS201",
                                 "ECO101", "CON201", "HUM101", "ING301"};

// Row i of the sheet: one hour on day 1 + i % 5, on a day of its own from 2030 on.
zd::DateTime rowDate(int i) {
    return zd::DateTime(zd::DateTime::fromDate(2030, 1, 1).days + i);
}

std::string importSheet(int rows) {
    std::string text(zd::kUtf8Bom);
    text +=
        "Día Semana;Asignatura;Hora Inicio Diurna;Hora Final Diurna;Grupo;Centro de Costo;"
        "Concepto a Generar Novedades;Fecha Inicial;Fecha Final;Estado Registro;Porcentaje\r\n";
    for (int i = 0; i < rows; ++i) {
        const std::string day = zd::formatDateTime("dd/MM/yyyy", rowDate(i));
        text += std::to_string(1 + i % 5) + ";" + kSubjects[i % 8] + ";07:00;08:00;G" +
                std::to_string(1 + i % 5) + ";10;105;" + day + ";" + day + ";A - Activo;100\r\n";
    }
    return text;
}

// The import's database, built on first use and removed at exit.
const std::string& importDatabase() {
    static const zd::bench::BenchDatabase database("import",
                                                   "DELETE FROM GN_WEBSE WHERE COD_EMPR = 1", 50);
    return database.path();
}

// Removes the lines an iteration imported and gives the header its totals back.
void removeImported(const std::string& path) {
    auto connection = zd::server::openSqliteConnection(path);
    char teacher[32];
    std::snprintf(teacher, sizeof teacher, "%.0f", kImportTeacher);
    const std::string key =
        " WHERE COD_EMPR = 1 AND COD_EMPL = " + std::string(teacher) + " AND NRO_CONT = '1'";
    connection->execute(
        "DtsPGeneral",
        "DELETE FROM NM_DDHOD" + key + " AND FEC_INIC >= " + zd::sqlNumber(rowDate(0).days), {});
    connection->execute("DtsPGeneral", "UPDATE NM_DHODO SET HOR_SEMA = 6" + key, {});
}

// One prepared statement, reset after each run.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() { return st_; }
    // Runs it once; the first column of its first row (0 when none). A statement stepped
    // again after it is done would run once more.
    double run() {
        double first = 0;
        int step = sqlite3_step(st_);
        if (step == SQLITE_ROW) first = sqlite3_column_double(st_, 0);
        while (step == SQLITE_ROW) step = sqlite3_step(st_);
        sqlite3_reset(st_);
        return first;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

void BM_BatchImport_RawSqlite(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string& path = importDatabase();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Every value bound, as the module binds each value read from the sheet.
    Statement insert(db,
                     "INSERT INTO NM_DDHOD (ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, COD_EMPL,"
                     " NRO_CONT, COD_ASIG, HIN_DIUR, HFI_DIUR, INT_DIUR, INT_NOCT, COD_GRUP,"
                     " COD_CCOS, COD_COGN, DIA_SEMA, FEC_INIC, FEC_FINA, COD_FRAN, POR_CENT)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const char* key = " WHERE COD_EMPR = 1 AND COD_EMPL = ?1 AND NRO_CONT = '1'";
    Statement total(
        db, (std::string("SELECT SUM(INT_DIUR) + SUM(INT_NOCT) FROM NM_DDHOD") + key).c_str());
    Statement header(db, (std::string("UPDATE NM_DHODO SET HOR_SEMA = ?2, SUE_BASI = ?2 * 4 *"
                                      " (SELECT VAL_CADO FROM NM_DCADO WHERE COD_EMPR = 1 AND"
                                      " COD_CADO = NM_DHODO.COD_CADO)") +
                          key)
                             .c_str());
    double hours = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < rows; ++i) {
            const std::string group = "G" + std::to_string(1 + i % 5);
            const std::string day = std::to_string(1 + i % 5);
            sqlite3_stmt* st = insert.get();
            sqlite3_bind_text(st, 1, "BENCH", -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 2, 46000.5);
            sqlite3_bind_text(st, 3, "A", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 4, 1);
            sqlite3_bind_double(st, 5, kImportTeacher);
            sqlite3_bind_text(st, 6, "1", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 7, kSubjects[i % 8], -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 8, 7.0 / 24);
            sqlite3_bind_double(st, 9, 8.0 / 24);
            sqlite3_bind_int64(st, 10, 1);
            sqlite3_bind_int64(st, 11, 0);
            sqlite3_bind_text(st, 12, group.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 13, 10);
            sqlite3_bind_int64(st, 14, 105);
            sqlite3_bind_text(st, 15, day.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 16, rowDate(i).days);
            sqlite3_bind_double(st, 17, rowDate(i).days);
            sqlite3_bind_text(st, 18, "A", -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 19, 100);
            insert.run();
        }
        sqlite3_bind_double(total.get(), 1, kImportTeacher);
        hours = total.run();
        sqlite3_bind_double(header.get(), 1, kImportTeacher);
        sqlite3_bind_double(header.get(), 2, hours);
        header.run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        seconds += secondsSince(start);
        state.PauseTiming();
        removeImported(path);
        state.ResumeTiming();
    }
    sqlite3_close_v2(db);
    zd::bench::recordBaseline(state, "batch_import/" + std::to_string(rows), seconds);
    if (hours != 6 + rows) state.SkipWithError("the weekly hours are not the lines' total");
}

void BM_BatchImport_Module(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string& path = importDatabase();
    const std::string sheet = importSheet(rows);
    double seconds = 0;
    std::int64_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A session of its own each time: the removal changed the header behind its back.
        zd::bench::ModuleSession session(zd::server::openSqliteConnection(path), kImportTeacher);
        if (!session.found) {
            state.SkipWithError("the benchmark's teacher or its lines were not found");
            return;
        }
        state.ResumeTiming();
        const std::int64_t before = session.server.requests;
        const auto start = Clock::now();
        const zd::module::BatchOutcome outcome =
            zd::module::importLinesCsv(*session.lineRules, sheet, kImportColumns);
        seconds += secondsSince(start);
        requests += session.server.requests - before;
        state.PauseTiming();
        if (!outcome.refusals.empty()) {
            state.SkipWithError(zd::module::refusalsText(outcome.refusals).c_str());
            return;
        }
        const zd::Value hours = session.dm->QryDiZoduv.fieldValue("HOR_SEMA");
        removeImported(path);
        if (outcome.saved != rows || hours != zd::Value(6 + rows)) {
            state.SkipWithError("not every row was imported, or the weekly hours are wrong");
            return;
        }
        state.ResumeTiming();
    }
    zd::bench::reportRatio(state, "batch_import/" + std::to_string(rows), seconds);
    if (state.iterations() > 0)
        state.counters["requests_per_row"] =
            static_cast<double>(requests) / static_cast<double>(state.iterations() * rows);
}

// The same import as the clerk makes it: the module loaded as a host loads it, its main form
// (offscreen) showing the header, the line grid attached to the line set.
void BM_BatchImport_Form(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string& path = importDatabase();
    const std::string sheet = importSheet(rows);
    if (!zd::bench::loadModuleOn(path)) {
        state.SkipWithError("the module did not load");
        return;
    }
    zd::module::TDtmDiZoduv& loaded = *zd::module::host::moduleObjects().dtmDiZoduv();
    zd::module::LineRules& lineRules = zd::module::partOf<zd::module::LineRules>(loaded);
    zd::module::DataModuleCore& dm = zd::module::partOf<zd::module::DataModuleCore>(loaded);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The removal changed the header behind the form's back: its set is read again.
        dm.QryDiZoduv.close();
        dm.QryDiZoduv.open();
        if (!dm.QryDiZoduv.locate("COD_EMPR;COD_EMPL;NRO_CONT", {1, kImportTeacher, "1"})) {
            state.SkipWithError("the benchmark's teacher was not found");
            break;
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        const zd::module::BatchOutcome outcome =
            zd::module::importLinesCsv(lineRules, sheet, kImportColumns);
        seconds += secondsSince(start);
        state.PauseTiming();
        const zd::Value hours = dm.QryDiZoduv.fieldValue("HOR_SEMA");
        removeImported(path);
        if (!outcome.refusals.empty() || outcome.saved != rows || hours != zd::Value(6 + rows)) {
            state.SkipWithError(outcome.refusals.empty()
                                    ? "not every row was imported, or the weekly hours are wrong"
                                    : zd::module::refusalsText(outcome.refusals).c_str());
            break;
        }
        state.ResumeTiming();
    }
    zd::bench::unloadModule();
    zd::bench::reportRatio(state, "batch_import/" + std::to_string(rows), seconds);
}

// --- company_export -----------------------------------------------------------------

// The raw export's query: the module's company query with the names joined.
const char* const kRawCompanyLines =
    "SELECT L.COD_EMPR, L.COD_EMPL, L.NRO_CONT, L.COD_ASIG, A.NOM_ASIG, L.HIN_DIUR, L.HFI_DIUR,"
    " L.INT_DIUR, L.HIN_NOCT, L.HFI_NOCT, L.INT_NOCT, L.COD_GRUP, L.HOR_EXAM, L.COD_COHE,"
    " E.NOM_CONC, L.COD_CCOS, C.NOM_CCOS, L.COD_COGN, G.NOM_CONC, L.DIA_SEMA, L.HOR_CONT,"
    " L.NIV_ASIG, L.PRO_ACAD, L.NUM_SEME, L.COD_SUBG, L.NUM_CICL, L.NOM_MPIO, L.FEC_INIC,"
    " L.FEC_FINA, L.NOM_JORN, L.PER_ACAD, L.HOR_SALD, L.UNI_ACAD, L.COD_FRAN, L.ACT_IVID,"
    " L.POR_CENT, L.FEC_CARG"
    " FROM NM_DDHOD L"
    " LEFT JOIN NM_DASIG A ON A.COD_EMPR = L.COD_EMPR AND A.COD_ASIG = L.COD_ASIG"
    " LEFT JOIN NM_CONCE E ON E.COD_EMPR = L.COD_EMPR AND E.COD_CONC = L.COD_COHE"
    " LEFT JOIN GN_CCOST C ON C.COD_EMPR = L.COD_EMPR AND C.COD_CCOS = L.COD_CCOS"
    " LEFT JOIN NM_CONCE G ON G.COD_EMPR = L.COD_EMPR AND G.COD_CONC = L.COD_COGN"
    " WHERE L.COD_EMPR = 1 AND EXISTS (SELECT 1 FROM NM_DHODO H WHERE H.COD_EMPR = L.COD_EMPR"
    " AND H.COD_EMPL = L.COD_EMPL AND H.NRO_CONT = L.NRO_CONT)"
    " ORDER BY L.COD_EMPL, L.NRO_CONT, L.COD_ASIG, L.NUM_CICL, L.COD_GRUP, L.COD_SUBG,"
    " L.FEC_INIC, L.FEC_FINA, L.DIA_SEMA";

// The grid's columns: every line field that is not hidden, in the set's order.
std::vector<std::string> gridColumns(const zd::db::DataSet& lines) {
    std::vector<std::string> names;
    for (int i = 0; i < lines.fieldCount(); ++i)
        if (lines.field(i).visible()) names.push_back(lines.field(i).name());
    return names;
}

const std::string& exportDatabase() {
    static const zd::bench::BenchDatabase database(
        "export", "DELETE FROM GN_WEBSE WHERE COD_EMPR = 1", kExportTeachers);
    return database.path();
}

const std::string* exportPgDatabase(benchmark::State& state) {
    if (!zd::bench::pgClusterUri()) {
        state.SkipWithError("ZD_PG_URI no está definido (scripts/pg-cluster.sh start DIR)");
        return nullptr;
    }
    static const zd::bench::PgBenchDatabase database("export", kExportTeachers);
    return &database.uri;
}

// A raw row as CSV text: texts as read, numbers and day counts as the server wrote them.
template <typename Column>
void appendRawRow(std::string& out, int columns, const Column& text) {
    zd::CsvRecord record;
    record.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) record.push_back(text(c));
    out += zd::csvLine(record, ';');
}

void BM_CompanyExport_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(exportDatabase().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    Statement query(db, kRawCompanyLines);
    std::int64_t rows = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        std::string out(zd::kUtf8Bom);
        rows = 0;
        const int columns = sqlite3_column_count(query.get());
        while (sqlite3_step(query.get()) == SQLITE_ROW) {
            appendRawRow(out, columns, [&](int c) {
                const auto* text = sqlite3_column_text(query.get(), c);
                return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
            });
            ++rows;
        }
        sqlite3_reset(query.get());
        benchmark::DoNotOptimize(out.data());
    }
    zd::bench::recordBaseline(state, "company_export", secondsSince(start));
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_close_v2(db);
}

void exportThroughTheModule(benchmark::State& state, zd::bench::ModuleSession& session,
                            const std::string& baseline) {
    const std::vector<std::string> columns = gridColumns(session.dm->QryNmDdhod);
    std::int64_t requests = 0;
    std::size_t rows = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const std::int64_t before = session.server.requests;
        const std::string out = zd::module::exportLinesCsv(*session.dm, columns, true);
        requests = session.server.requests - before;
        rows = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) - 1;
        benchmark::DoNotOptimize(out.data());
    }
    zd::bench::reportRatio(state, baseline, secondsSince(start));
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["rows"] = static_cast<double>(rows);
    if (rows < 3u * kExportTeachers) state.SkipWithError("not every line was exported");
}

void BM_CompanyExport_Module(benchmark::State& state) {
    zd::bench::ModuleSession session(zd::server::openSqliteConnection(exportDatabase()));
    if (!session.found) {
        state.SkipWithError("the benchmark's teacher or its lines were not found");
        return;
    }
    exportThroughTheModule(state, session, "company_export");
}

void BM_CompanyExport_RawLibpq(benchmark::State& state) {
    const std::string* uri = exportPgDatabase(state);
    if (!uri) return;
    std::string none;
    zd::server::PgConnection connection(*uri, "", none);
    PGconn* conn = connection.session().raw();
    std::int64_t rows = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        PGresult* result = PQexec(conn, kRawCompanyLines);
        std::string out(zd::kUtf8Bom);
        rows = PQntuples(result);
        const int columns = PQnfields(result);
        for (int r = 0; r < rows; ++r)
            appendRawRow(out, columns,
                         [&](int c) { return std::string(PQgetvalue(result, r, c)); });
        PQclear(result);
        benchmark::DoNotOptimize(out.data());
    }
    zd::bench::recordBaseline(state, "pg_company_export", secondsSince(start));
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CompanyExport_PgModule(benchmark::State& state) {
    const std::string* uri = exportPgDatabase(state);
    if (!uri) return;
    std::string none;
    zd::bench::ModuleSession session(std::make_unique<zd::server::PgConnection>(*uri, "", none));
    if (!session.found) {
        state.SkipWithError("the benchmark's teacher or its lines were not found");
        return;
    }
    exportThroughTheModule(state, session, "pg_company_export");
}

// Each baseline runs before the module's row of the same size.
BENCHMARK(BM_BatchImport_RawSqlite)
    ->Name("batch_import/raw_sqlite")
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BatchImport_Module)
    ->Name("batch_import/module")
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_BatchImport_Form)
    ->Name("batch_import/module_with_form")
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_CompanyExport_RawSqlite)
    ->Name("company_export/raw_sqlite")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CompanyExport_Module)
    ->Name("company_export/module")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CompanyExport_RawLibpq)
    ->Name("company_export/pg_raw_libpq")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CompanyExport_PgModule)
    ->Name("company_export/pg_module")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

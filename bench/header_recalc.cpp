// Header recalculation: the derived fields of one schedule header (teacher names, position,
// cost centre, payroll class, category value, centre, area and department names, plain sum
// of contracted hours: nine server requests) on a 10 000-teacher database built once in a
// temporary folder, through
//   (a) the module: TDtmDiZoduv's QryDiZoduvCalcFields recomputing every derived field of
//       the current header (DataSet::recalculate: what a fetch or a refresh computes; a
//       repaint or a move back to a computed row no longer recalculates at all),
//   (b) the same nine SELECTs for the same header through raw prepared sqlite3 statements
//       (the baseline).
// The generated headers are given a centre, an area and a department so that every
// request is sent. Counters: requests per recalculation, and on (a) `ratio` to (b). A report, not a
// pass/fail check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "counting_connection.h"
#include "module/composition/dtm_di_zoduv.h"
#include "platform/connection/connection.h"
#include "server/backends.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/gn_libre.h"
#include "suite/services/session.h"

namespace {

const char* const kGeneratedHeaders =
    "SELECT * FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL >= 1090000001 ORDER BY COD_EMPL\r\n";

// The database, built on first use and removed at exit.
const std::string& databasePath() {
    static const zd::bench::BenchDatabase database(
        "recalc",
        "UPDATE NM_DHODO SET COD_CENT = 'C01', COD_AREA = 'A02', COD_DPTO = 'D03'"
        " WHERE COD_EMPR = 1 AND COD_EMPL >= 1090000001");
    return database.path();
}

// Every derived field of the header.
const char* const kDerivedFields =
    "DtfNmbDocente;DtfApeDocente;DtfCodInte;DtfNmbCargo;DtfNmbCCosto;DtfNmbClaseNomina;"
    "DtfValCate;DtfNomCent;DtfNomArea;DtfNomDepartamento;DtfTotHcon";

void BM_HeaderRecalcModule(benchmark::State& state) {
    zd::suite::application().tag = 1;
    zd::suite::TDtmGnLibre libre;
    zd::suite::DtmGnLibre = &libre;
    zd::bench::CountingConnection counting(zd::server::openSqliteConnection(databasePath()));
    zd::suite::SDCOMConnection dcom;
    dcom.attach(&counting);
    zd::db::ClientDataSet generalQuery("generalQuery");
    generalQuery.providerName = "DtsPGeneral";
    generalQuery.remoteServer = &counting;

    zd::module::TDtmDiZoduv dm;
    zd::module::MainFormLink link;
    link.DCOMCnction = &dcom;
    link.generalQuery = &generalQuery;
    zd::module::linkToForm(dm, link);
    dm.gStValEan = "0";
    zd::db::ClientDataSet& header = dm.QryDiZoduv;
    header.setCommandText(kGeneratedHeaders);
    header.open();

    std::int64_t i = 0, named = 0;
    const std::int64_t requestsBefore = counting.requests;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        header.recalculate(kDerivedFields);
        ++i;
        named += header.fieldByName("DtfNomDepartamento").isNull() ? 0 : 1;
        benchmark::DoNotOptimize(header.fieldByName("DtfNmbDocente").asString());
        benchmark::DoNotOptimize(header.fieldByName("DtfTotHcon").asFloat());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (named != i) state.SkipWithError("a header was not fully named");
    if (i > 0)
        state.counters["requests"] =
            static_cast<double>(counting.requests - requestsBefore) / static_cast<double>(i);
    zd::bench::reportRatio(state, "header_recalc", elapsed.count());
    header.close();
    zd::suite::DtmGnLibre = nullptr;
}

// One header's codes, as the module reads them from its row.
struct HeaderCodes {
    double teacher;
    std::string contract, position, centre, area, department;
    int costCentre, payrollClass, category;
};

std::string columnText(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

std::vector<HeaderCodes> readHeaders(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM, COD_CADO, COD_CENT,"
        " COD_AREA, COD_DPTO FROM NM_DHODO WHERE COD_EMPR = 1 AND COD_EMPL >= 1090000001"
        " ORDER BY COD_EMPL",
        -1, &st, nullptr);
    std::vector<HeaderCodes> headers;
    while (sqlite3_step(st) == SQLITE_ROW)
        headers.push_back({sqlite3_column_double(st, 0), columnText(st, 1), columnText(st, 2),
                           columnText(st, 6), columnText(st, 7), columnText(st, 8),
                           sqlite3_column_int(st, 3), sqlite3_column_int(st, 4),
                           sqlite3_column_int(st, 5)});
    sqlite3_finalize(st);
    return headers;
}

// The nine SELECTs of a recalculation, company as parameter 1.
const char* const kRawTexts[] = {
    ("select nom_empl, ape_empl, cod_inte, tip_docu from bi_emple where cod_empr = ?1 and "
     "cod_empl = ?2"),
    "select nom_carg from bi_cargo where cod_empr = ?1 and cod_carg = ?2",
    "select nom_ccos from gn_ccost where cod_empr = ?1 and cod_ccos = ?2",
    "select nom_tnom from nm_tnomi where cod_empr = ?1 and cod_tnom = ?2",
    "SELECT COD_CADO, VAL_CADO FROM NM_DCADO WHERE COD_EMPR = ?1 AND COD_CADO = ?2",
    "SELECT NOM_CENT FROM NM_CENDO WHERE COD_CENT = ?2 AND COD_EMPR = ?1",
    "SELECT NOM_AREA FROM NM_AREDO WHERE COD_AREA = ?2 AND COD_EMPR = ?1",
    "SELECT NOM_DPTO FROM NM_DPTDO WHERE COD_AREA = ?2 AND COD_DPTO = ?3 AND COD_EMPR = ?1",
    "SELECT SUM(HOR_CONT) FROM NM_DDHOD WHERE COD_EMPL = ?2 AND NRO_CONT = ?3 AND COD_EMPR = ?1",
};

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text(st, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BM_HeaderRecalcRawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    const std::vector<HeaderCodes> headers = readHeaders(db);
    std::vector<sqlite3_stmt*> st(std::size(kRawTexts), nullptr);
    for (std::size_t k = 0; k < st.size(); ++k)
        sqlite3_prepare_v2(db, kRawTexts[k], -1, &st[k], nullptr);

    std::int64_t i = 0, named = 0, requests = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const HeaderCodes& h = headers.front();  // the module's current header
        ++i;
        for (sqlite3_stmt* s : st) sqlite3_bind_int(s, 1, 1);
        sqlite3_bind_double(st[0], 2, h.teacher);
        bindText(st[1], 2, h.position);
        sqlite3_bind_int(st[2], 2, h.costCentre);
        sqlite3_bind_int(st[3], 2, h.payrollClass);
        sqlite3_bind_int(st[4], 2, h.category);
        bindText(st[5], 2, h.centre);
        bindText(st[6], 2, h.area);
        bindText(st[7], 2, h.area);
        bindText(st[7], 3, h.department);
        sqlite3_bind_double(st[8], 2, h.teacher);
        bindText(st[8], 3, h.contract);
        std::string department;
        for (std::size_t k = 0; k < st.size(); ++k) {
            ++requests;
            if (sqlite3_step(st[k]) == SQLITE_ROW) {
                std::string first = columnText(st[k], 0);
                if (k == 7) department = first;
                if (k == 4) benchmark::DoNotOptimize(sqlite3_column_double(st[k], 1));
                benchmark::DoNotOptimize(first.data());
            }
            sqlite3_reset(st[k]);
        }
        named += department.empty() ? 0 : 1;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    sqlite3_close_v2(db);
    if (named != i) state.SkipWithError("a header was not fully named");
    zd::bench::recordBaseline(state, "header_recalc", elapsed.count());
    if (i > 0) state.counters["requests"] = static_cast<double>(requests) / static_cast<double>(i);
}

// The baseline first, so that the module's run can report its ratio.
BENCHMARK(BM_HeaderRecalcRawSqlite)->Name("header_recalc/raw_sqlite");
BENCHMARK(BM_HeaderRecalcModule)->Name("header_recalc/module");

}  // namespace

#pragma once
// The point-query scenario the point-query benchmarks share: a teacher's names by company
// and identification, the module's QryBiEmple text, over teachers in a scattered order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_database.h"
#include "platform/connection/connection.h"
#include "platform/db/client_dataset.h"

namespace zd::bench {

inline const std::string kQryBiEmple =
    "select nom_empl, ape_empl, cod_inte, tip_docu\r\nfrom bi_emple\r\nwhere cod_empr = :pcoempr "
    "and\r\n"
    "           cod_empl = :pcodempl\r\n";

// The i-th teacher asked for: the same scattered order for every variant.
inline double teacher(std::int64_t i) {
    return kFirstTeacher + static_cast<double>((i * 7919) % kTeachers);
}

// Makes `qry` the module's QryBiEmple on `server`.
inline void prepareTeacherQuery(db::ClientDataSet& qry, server::Connection& server) {
    qry.providerName = "DtsPBiEmple";
    qry.remoteServer = &server;
    qry.setCommandText(kQryBiEmple);
    qry.params().add("pcoempr", DataType::SmallInt);
    qry.params().add("pcodempl", DataType::Float);
}

// Opens, reads and closes `qry` (prepared above) once per iteration, each time for the next
// teacher; flags the run when a teacher was not found.
inline void queryTeachers(benchmark::State& state, db::ClientDataSet& qry) {
    std::int64_t i = 0, found = 0;
    for (auto _ : state) {
        qry.params().byName("pcoempr").setAsSmallInt(1);
        qry.params().byName("pcodempl").setAsFloat(teacher(i++));
        qry.open();
        if (!qry.isEmpty()) ++found;
        benchmark::DoNotOptimize(qry.fieldByName("nom_empl").asString());
        qry.close();
    }
    if (found != i) state.SkipWithError("a teacher was not found");
}

}  // namespace zd::bench

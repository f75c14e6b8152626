#pragma once
// The line-save scenario the line-save benchmarks share: a generated teacher of company 1
// with contract "1" and three lines; each save moves the end of the Monday line's day-time
// range (07:00 to 09:00) to 10:00 and back, so that the weekly hours, the base salary and
// both header saves change every time. The header's total is then 6 or 7: its other lines
// hold 2 day-time and 2 night-time hours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "counting_connection.h"
#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "platform/connection/connection.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/gn_libre.h"
#include "suite/services/session.h"

namespace zd::bench {

inline constexpr double kLineTeacher = 1090005001;
inline constexpr int kLineCompany = 1;

inline double mondayEnd(std::int64_t save) {
    return (save % 2 == 0 ? 10.0 : 9.0) / 24;
}
inline int mondayHours(std::int64_t save) {
    return save % 2 == 0 ? 3 : 2;
}
inline int weeklyHoursAfter(std::int64_t saves) {
    return saves > 0 ? 4 + mondayHours(saves - 1) : 6;
}

// The data module on a connection, as the load creates it, with the header of `teacher`'s
// contract "1" (a generated teacher: three lines, Monday's first) current and its lines open.
class ModuleSession {
public:
    explicit ModuleSession(std::unique_ptr<server::Connection> connection,
                           double teacher = kLineTeacher)
        : server(std::move(connection)) {
        DCOMCnction_.attach(&server);
        suite::application().tag = kLineCompany;
        suite::gStCodiUsua = "BENCH";
        suite::DtmGnLibre = &gnLibre_;
        suite::DtmGnArbol = &gnArbol_;
        generalQuery_.providerName = "DtsPGeneral";
        generalQuery_.remoteServer = &server;
        module::MainFormLink link;
        link.DCOMCnction = &DCOMCnction_;
        link.generalQuery = &generalQuery_;
        dataModule_ = module::makeDataModule();
        module::linkToForm(*dataModule_, link);
        dm = &module::partOf<module::DataModuleCore>(*dataModule_);
        lineRules = &module::partOf<module::LineRules>(*dataModule_);
        dm->gStValEan = "0";
        dm->QryDiZoduv.open();
        found = dm->QryDiZoduv.locate("COD_EMPR;COD_EMPL;NRO_CONT", {kLineCompany, teacher, "1"}) &&
                dm->QryNmDdhod.recordCount() == 3 &&
                dm->QryNmDdhod.fieldByName("DIA_SEMA").asString() == "1";
    }
    ~ModuleSession() {
        dm = nullptr;
        lineRules = nullptr;
        dataModule_.reset();
        suite::DtmGnLibre = nullptr;
        suite::DtmGnArbol = nullptr;
    }
    CountingConnection server;
    module::DataModuleCore* dm = nullptr;    // the data module's datasets
    module::LineRules* lineRules = nullptr;  // its line rules (the batches)
    bool found = false;

private:
    module::DataModulePtr dataModule_;
    suite::SDCOMConnection DCOMCnction_;
    suite::TDtmGnLibre gnLibre_;
    suite::TDtmGnArbol gnArbol_;
    db::ClientDataSet generalQuery_{"generalQuery"};
};

// Saves the Monday line once per iteration, its end moved each time (the line's check sets
// INT_DIUR). Returns the number of saves.
inline std::int64_t saveMondayLine(benchmark::State& state, ModuleSession& session) {
    db::ClientDataSet& lines = session.dm->QryNmDdhod;
    std::int64_t saves = 0;
    for (auto _ : state) {
        lines.edit();
        lines.setFieldValue("HFI_DIUR", DateTime(mondayEnd(saves++)));
        lines.post();
    }
    return saves;
}

// After `saves` saves: the server requests per save as a counter, and the run flagged when
// the header's weekly hours are not its lines' total.
inline void checkLineSaves(benchmark::State& state, const ModuleSession& session,
                           std::int64_t saves, std::int64_t requestsBefore) {
    if (saves > 0)
        state.counters["requests"] = static_cast<double>(session.server.requests - requestsBefore) /
                                     static_cast<double>(saves);
    if (session.dm->QryDiZoduv.fieldValue("HOR_SEMA") != Value(weeklyHoursAfter(saves)))
        state.SkipWithError("the weekly hours are not the lines' total");
}

}  // namespace zd::bench

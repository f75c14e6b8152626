#pragma once
// `frxRptDiZoduv`: the layout of the teachers' schedule report, with its scripts.
//
// Bands (names the scripts and [COUNT(...)] use):
//   PageHeader1     company logo and name, titles, page, date and time
//   MasterData1     one block per header of "QryDiZoduv"
//   DetailData1     the short line layout on "QryNmDdhod" (printed when gBoPrintDetailData)
//   DetailData2     the academic line layout on "QryNmDdhod" (when not gBoPrintDetailData)
//   ReportSummary1  the number of header blocks printed
//   PageFooter1     program, user, brand line and maker
// Scripts: before MasterData1 the value of "Período Académico" (object kPeriodValue) is
// shown only when gBoPrintDetailData; DetailData1/2 are visible exactly when
// gBoPrintDetailData is true/false; after MasterData1, a header without lines prints
// DetailData1 once with empty values. The scripts read variables through the engine's
// value callback and the lines through the report dataset "QryNmDdhod".
#include <memory>

#include "platform/report/report_definition.h"

namespace zd::module {

inline constexpr const char* kPeriodValue = "MemPerAcad";

std::unique_ptr<report::ReportDefinition> buildFrxRptDiZoduv();

}  // namespace zd::module

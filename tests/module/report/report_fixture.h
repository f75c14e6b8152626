#pragma once
// The module harness with two schedules of company 1, in this order:
//   kAcademic  (contract "7", IND_ACTI "A", period "1") with two lines, sorted by subject:
//              FIS101 with subgroup "01" and day code "9", then MAT101 without subgroup, day "1"
//   kNoLines   (contract "5", IND_ACTI "X", period "2") without lines
// The company list is open on company 1, whose logo is `logo` (a BMP picture).
#include <string>

#include "platform/report/prepared_report.h"
#include "server/demo/demo_logo.h"
#include "support/module_harness.h"

namespace zd::test {

inline constexpr double kAcademic = 71234567;
inline constexpr double kNoLines = 73555444;  // after kAcademic in key order

class ReportTest : public ModuleHarnessOf<module::DataModuleCore> {
protected:
    void SetUp() override;
    // Opens the headers and makes teacher's header current (which opens its lines).
    void openHeader(double teacher);
    // The printed texts of every page, in order.
    static std::vector<std::string> printedTexts(const report::PreparedReport& report);

    const std::string logo = server::demo::logoBmp(16, 10, {200, 30, 30}, {20, 20, 160});
};

}  // namespace zd::test

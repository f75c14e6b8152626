#pragma once
// The module harness with one company's reference data, three schedule headers and their
// lines, and a log of every request the module sends.
//
// Company 1, tree 1 "BI" with nodes 101 (root) and 102. Headers (ACT_USUA "ADMIN",
// ACT_ESTA "A"), by the number showHeader takes (the set opens them in key order: 3, 2, 1):
//   1. kTeacher / "9": complete; centre "C01 " (a trailing blank), area "A01",
//      department "D01", category 3, node 102; pay type "H"; five lines.
//   2. kTeacher / "10": complete, category 3, pay type "M"; two lines.
//   3. kNoEntryDate / "5": complete, but its payroll contract has no entry date.
// The academic service is not configured until configureAcademicService is called.
#include <string>

#include "module/header/header_rules.h"
#include "support/module_harness.h"
#include "support/request_log_connection.h"

namespace zd::test {

inline constexpr double kTeacher = 79123456;
inline constexpr double kNoEntryDate = 41222333;

class SaveTest : public ModuleHarnessOf<module::HeaderRules> {
protected:
    void SetUp() override;

    // The company's GN_WEBSE row of type "D" (replaced when there is one).
    void configureAcademicService(const std::string& url,
                                  const std::string& service = "ACTUALIZA_CONTRATO",
                                  const std::string& credential = "zd-demo-2026");
    void removeAcademicService();
    // Gives kTeacher's payroll contract "9" an expiry day count past the year 9999, which only
    // the embedded backend can hold (on PostgreSQL the system's dates are years 1 to 9999).
    void expireBeyondYear9999();

    // Opens the header set (when closed) and makes header `number` (as listed above) current.
    void showHeader(int number);
    // Opens the header set (when closed) and makes the header of a contract current; returns
    // its position. A changed row need not keep its place in the set on every backend.
    int showContract(double teacher, const std::string& contract);
    // showHeader, then edit.
    void editHeader(int number);

    // Stored lines of a contract of kTeacher or kNoEntryDate.
    int storedLines(double teacher, const std::string& contract);
    int storedHeaders();
    // A stored header column, read straight from the database.
    Value storedColumn(const std::string& column, double teacher, const std::string& contract);

    db::ClientDataSet& header() { return dm->QryDiZoduv; }
    db::ClientDataSet& lines() { return dm->QryNmDdhod; }

    // Every request of the module passes here on its way to the database.
    RequestLogConnection requestLog;

private:
    void insertReferenceData();
    void insertSchedules();
};

}  // namespace zd::test

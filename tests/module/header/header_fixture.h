#pragma once
// The module harness with the reference data the header rules read, and a connection that
// records every request on its way to the real database.
//
// Company 1 ("Colegio Mayor de Santa Lucía") has category 0; company 2 has none.
// Teachers of company 1:
//   kTwoContracts  contracts "9" (DOC01, 10, 1, category 3) and "10" (COORD, 20, 2,
//                  category 4), both active
//   kAllInactive   contracts "3" and "4", both "I"
//   kNoContract    no contract at all
// Teacher kNoCategoryRow of company 2 has contract "1" and no NM_DRDOC row.
// Trees of company 1: 1 "BI" active with nodes 101 (root), 102 and 103; 2 "BI" with
// cap_fija "N"; 3 of application "NM". Tree 4 is company 2's "BI" tree.
#include <string>

#include "module/header/header_rules.h"
#include "support/module_harness.h"
#include "support/request_log_connection.h"

namespace zd::test {

inline constexpr double kTwoContracts = 79123456;
inline constexpr double kAllInactive = 52987654;
inline constexpr double kNoContract = 41222333;
inline constexpr double kNoCategoryRow = 80555111;

class HeaderTest : public ModuleHarnessOf<module::HeaderRules> {
protected:
    void SetUp() override;

    // Opens the (empty or filled) header set and starts a new header.
    void startNewHeader();
    // Opens the header set and starts editing its first header.
    void editFirstHeader();

    db::ClientDataSet& header() { return dm->QryDiZoduv; }
    Value value(const std::string& field) { return header().fieldValue(field); }
    std::string text(const std::string& field) { return header().fieldByName(field).asString(); }

    // Every request of the module, the general query and the company list passes here.
    RequestLogConnection recording;

private:
    void insertReferenceData();
};

}  // namespace zd::test

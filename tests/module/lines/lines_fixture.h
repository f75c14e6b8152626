#pragma once
// The module harness with the reference data the line rules read, a log of the module's
// requests on their way to the real database, and helpers that open a header and its lines.
//
// Company 1, teacher kTeacher:
//   contract "7"  active, expiry kExpiry, header category 3 (value 21500.5)
//   contract "8"  active, the same expiry kExpiry, header category 6 (no value)
// Company 1, teacher kOtherTeacher:
//   contract "2"  inactive ("I"), expiry kExpiry, header category 3
//   contract "5"  active, no expiry date, header category 3
// Every header starts with HOR_SEMA 0 and SUE_BASI 0 and has no lines.
// Concepts 5 and 7, cost centre 10 and subjects MAT101, FIS101 belong to company 1;
// concept 9 and cost centre 30 exist only in company 2.
#include <string>
#include <vector>

#include "module/lines/line_rules.h"
#include "support/module_harness.h"
#include "support/request_log_connection.h"

namespace zd::test {

inline constexpr double kTeacher = 71234567;
inline constexpr double kOtherTeacher = 63555444;
inline constexpr double kCategoryValue = 21500.5;

class LinesTest : public ModuleHarnessOf<module::LineRules> {
protected:
    void SetUp() override;

    static DateTime date(int year, int month, int day) {
        return DateTime::fromDate(year, month, day);
    }
    static DateTime time(int hour, int minute, int second = 0) {
        return DateTime::fromTime(hour, minute, second);
    }
    static const DateTime kExpiry;  // 2024-12-15

    // Opens the header set (when closed) and makes the header of teacher/contract current,
    // which opens its lines.
    void openHeader(double teacher, const std::string& contract);
    // A stored line of teacher/contract with these intensities and last date (null: none).
    void insertLine(double teacher, const std::string& contract, int dayHours, int nightHours,
                    const Value& lastDate = Value(), const std::string& subject = "MAT101");
    // Appends a new line to the open line set and gives it a day-time range of dayHours from
    // 07:00 and a night-time range of nightHours from 18:00 (0: no range) and a last date.
    void appendLine(int dayHours, int nightHours, const Value& lastDate = Value());

    // The stored values of a header and of a contract.
    Value headerColumn(double teacher, const std::string& contract, const std::string& column);
    Value contractExpiry(double teacher, const std::string& contract);
    // The confirmations shown so far.
    std::vector<std::string> questions() const;

    db::ClientDataSet& header() { return dm->QryDiZoduv; }
    db::ClientDataSet& lines() { return dm->QryNmDdhod; }

    RequestLogConnection counting;

private:
    void insertReferenceData();
};

}  // namespace zd::test

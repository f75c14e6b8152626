#pragma once
// Writing a teacher's contract with its schedule so that every derived value agrees with
// the module's rules: each line's whole hours (INT_DIUR, INT_NOCT) from its ranges, day-time
// ranges ending by 18:00 and night-time ranges starting at 18:00 or later on the same day,
// the header's weekly hours as the sum of its lines' hours, its base salary as category
// value × weekly hours × 4, and the contract's and header's expiry date as the latest last
// date of the lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "server/demo/demo_writer.h"

namespace zd::server::demo {

struct HourRange {
    int fromHour = 0, fromMinute = 0, toHour = 0, toMinute = 0;
    bool empty() const { return fromHour == 0 && fromMinute == 0 && toHour == 0 && toMinute == 0; }
};

struct LineSpec {
    std::string subject, group, subgroup;  // subgroup empty: none (the short report layout)
    std::string cycle, shift;
    char day = '1';  // '1' Monday .. '7' Sunday
    HourRange dayHours, nightHours;
    int contracted = 0;  // HOR_CONT
    int costCentre = 0;
    Value first, last;  // FEC_INIC, FEC_FINA
};

struct Placement {  // the header's place in an organisational tree
    int tree = 0;
    std::int64_t node = 0;
    std::array<int, 3> levels{};  // COD_NIV1..3
};

struct ContractSpec {
    int company = 0;
    double teacher = 0;
    std::string number;  // NRO_CONT
    std::string position;
    int costCentre = 0, payrollClass = 0;
    Value entry, expiry;  // expiry is used only when there are no lines
    char payType = 'C', active = 'A';
    int category = 0;
    double categoryValue = 0;
    bool withHeader = true;
    std::string centre, area, department;
    Placement placement;
    Value balance;  // HOR_SALD
    std::vector<LineSpec> lines;
};

void writeTeacher(DemoWriter& out, int company, double id, const std::string& names,
                  const std::string& surnames, const std::string& internalCode);

// NM_CONTR, NM_DRDOC and, with a header, NM_DHODO and its NM_DDHOD lines. Throws zd::Error
// when a line breaks the 18:00 rule (demonstration data must be valid data).
void writeContract(DemoWriter& out, const ContractSpec& contract);

}  // namespace zd::server::demo

#pragma once
// The salary effect of the line being edited: the header's weekly hours and base salary as
// they are and as saving the line would leave them, computed by the save's own rule
// (weekly_pay.h) without writing anything.
//
// begin() is called when a line of the current header enters editing or insertion: it
// reads the contract's stored sums (one query) and the line's intensities as read (none for
// a new line, which adds to the sums). impact() then costs no server request, so it can
// follow every change of the line. A caller that has read the contract's sums already
// (slot_suggestion.h) hands them to begin() instead, for the line as read being edited or
// only current.
#include <optional>
#include <string>

#include "module/lines/weekly_pay.h"

namespace zd::module {

class DataModuleCore;

struct SalaryImpact {
    WeeklyPay now;    // as the header holds them
    WeeklyPay after;  // as they would be once the line is saved
};

class SalaryPreview {
public:
    // Throws the server's zd::Error when the sums cannot be read.
    void begin(const DataModuleCore& dm);
    // The same from the sums of every stored line of the contract, without a request.
    void begin(const DataModuleCore& dm, IntensitySums contractSums);
    void end() { stored_.reset(); }
    bool active() const { return stored_.has_value(); }
    // For the line's current values; requires active().
    SalaryImpact impact(const DataModuleCore& dm) const;
    // Were the line's intensities these instead; requires active().
    SalaryImpact impactWith(const DataModuleCore& dm, const Value& dayHours,
                            const Value& nightHours) const;

private:
    std::optional<IntensitySums> stored_;  // the contract's lines, this one as read left out
};

// "Horas semanales 12 → 16 · Sueldo básico $1,318,400.00 → $1,757,866.67" (amounts in the
// process's currency format).
std::string salaryImpactText(const SalaryImpact& impact);

}  // namespace zd::module

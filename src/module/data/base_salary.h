#pragma once
// The base salary of a schedule header: the value of its category × its weekly hours × 4,
// in that order, in floating point. The one rule behind the line save (weekly_pay.h) and
// the header save whose category changed.
namespace zd::module {

double baseSalary(double categoryValue, double weeklyHours);

}  // namespace zd::module

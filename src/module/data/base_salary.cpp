/*
 * Prices weekly hours: value 10 at 20 hours gives 800.
 */
#include "module/data/base_salary.h"

namespace zd::module {

double baseSalary(double categoryValue, double weeklyHours) {
    return categoryValue * weeklyHours * 4;
}

}  // namespace zd::module

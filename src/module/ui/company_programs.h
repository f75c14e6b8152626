#pragma once
// The suite programs behind the main form's field-help labels, for the current company and
// user, from the application server's method BuscarPathProgramaArreglo.
#include <array>
#include <string>
#include <vector>

#include "suite/services/dcom_connection.h"

namespace zd::module::ui {

// Categories, payroll classes, cost centres, employees, positions, contracts, centres, areas
// and departments: the order of the field-help labels.
inline constexpr std::array<const char*, 9> fieldHelpPrograms = {
    "ZNmDcado", "ZNmTnomi", "ZGnCcost", "ZBiEmple", "ZBiCargo",
    "ZNmContr", "ZNmCendo", "ZNmAredo", "ZNmDptdo"};

// The codes each in double quotes, separated by commas, no blanks.
std::string programCodesText();
// gStCodiUsua, a blank, gStPassUsua, a blank, gStCodiEmpr and gStTipoUsuario (nothing
// between the last two). It holds the password: it goes to the server and nowhere else.
std::string credentialsText();

// Calls BuscarPathProgramaArreglo (codes, credentials, gStTipoUsuario, gStCodiUsua) and
// splits the answer as comma text: one path per code, in order (fewer when the server
// answers fewer). Server errors are raised.
std::vector<std::string> BuscarPathProgramaArreglo(const suite::SDCOMConnection& connection);

}  // namespace zd::module::ui

#pragma once
// The contract update sent to the academic system (contract_message.h), told as the clerk
// reads it: "Docente 43512876 · Contrato 9 · Activo · Centro C01 · Área A02 · Departamento
// D03 · Categoría 3 · Dedicación HOC · Desde 19/01/2026 · Hasta 12/06/2026" — the values in
// the message's order of importance, empty ones left out, an element the module does not
// know by its own name. A text that is no such message (empty, cut, not XML) is given back
// as it is.
#include <QString>
#include <string>

namespace zd::module::ui {

QString readableContractMessage(const std::string& message);

}  // namespace zd::module::ui

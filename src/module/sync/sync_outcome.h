#pragma once
// What the user is told after the academic-system library answered.
#include <string>

#include "platform/core/error.h"

namespace zd::module {

// The error of a failed contract update: "Error Sincronizando el Contrato del Docente."
// followed by a carriage return, a line feed and the cause.
zd::Error contractSyncError(const std::string& cause);

// The library's result and error texts → the information text to show, or throws
// contractSyncError(result + "(" + error + ")") when the result is not exactly "0" and the
// error is not empty. The information text is "La sincronización del docente se realizó
// correctamente. " followed by " (" + result + ")" when the result is not empty, or else by
// "\n\r" and "Pero la respuesta del sistema fue vacía. Por favor verifique. ".
std::string contractSyncOutcome(const std::string& result, const std::string& error);

}  // namespace zd::module

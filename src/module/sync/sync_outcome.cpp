/*
 * Turns the library's two answer texts into a success message or a thrown error.
 */
#include "module/sync/sync_outcome.h"

namespace zd::module {

zd::Error contractSyncError(const std::string& cause) {
    return zd::Error("Error Sincronizando el Contrato del Docente.\r\n" + cause);
}

std::string contractSyncOutcome(const std::string& result, const std::string& error) {
    // Result "7" with error "X" throws with cause "7(X)"; "7" without an error gives the success
    // text.
    if (result != "0" && !error.empty()) throw contractSyncError(result + "(" + error + ")");
    std::string text = "La sincronización del docente se realizó correctamente. ";
    if (!result.empty()) return text + " (" + result + ")";
    return text + "\n\r" + "Pero la respuesta del sistema fue vacía. Por favor verifique. ";
}

}  // namespace zd::module

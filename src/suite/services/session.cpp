/*
 * Holds the process-wide session values, which start empty except for the modify permission, and
 * the single application object.
 */
#include "suite/services/session.h"

namespace zd::suite {

std::string gStParSrv, gStParUsu, gStParPas, gStParEmp, gStAliasCnx, gStProtocolo;
std::string gStVersionCliente, gStFechaCliente;
std::string gStServerGUID, gStServerName, gStServerGUIDNet, gStServerNameNet;
std::string gStPublicKeyToken;
std::string gStParHpv;
std::optional<StringList> gSlParams;
std::string gStNombProg, gStCodiUsua, gStCodiEmpr, gStTipoUsuario, gStPassUsua;
std::string gpStPerMod = "S";

Application& application() {
    // Built on the first call, so it is ready even during another file's static initialisation.
    static Application instance;
    return instance;
}

}  // namespace zd::suite

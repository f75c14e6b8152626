#pragma once
// The suite's session globals: one copy per host process, owned by the suite. They outlive
// the module's objects (an unload leaves them as they are).
//
// gStParPas holds the user's password: it is never shown, logged or written anywhere.
#include <optional>
#include <string>

#include "platform/core/string_list.h"

namespace zd::suite {

// Load arguments and server identity.
extern std::string gStParSrv, gStParUsu, gStParPas, gStParEmp, gStAliasCnx, gStProtocolo;
extern std::string gStVersionCliente, gStFechaCliente;
extern std::string gStServerGUID, gStServerName, gStServerGUIDNet, gStServerNameNet;
extern std::string gStPublicKeyToken;
// Filter text and parameter list of the parameter line (no list when the line was blank).
extern std::string gStParHpv;
extern std::optional<StringList> gSlParams;
// Program code of the running module, user code, and what the suite knows of the user.
extern std::string gStNombProg, gStCodiUsua, gStCodiEmpr, gStTipoUsuario, gStPassUsua;
// "S" when the user may modify.
extern std::string gpStPerMod;

// The user-interface framework's application object: its tag is the current company code,
// set by the suite (master form), read by the module.
struct Application {
    int tag = 0;
};
Application& application();

}  // namespace zd::suite

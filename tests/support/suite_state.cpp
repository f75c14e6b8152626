// The suite's process-wide state: the session globals, the application object's company
// code, the installed dialogs and the published data modules.
#include <array>
#include <cstddef>
#include <string>

#include "suite/services/dialogs.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/gn_libre.h"
#include "suite/services/session.h"
#include "support/process_state_guard.h"

namespace zd::test {
namespace {

using namespace zd::suite;

// Every session text.
const std::array<std::string*, 20> kSessionTexts = {
    &gStParSrv,        &gStParUsu,         &gStParPas,         &gStParEmp,     &gStAliasCnx,
    &gStProtocolo,     &gStVersionCliente, &gStFechaCliente,   &gStServerGUID, &gStServerName,
    &gStServerGUIDNet, &gStServerNameNet,  &gStPublicKeyToken, &gStParHpv,     &gStNombProg,
    &gStCodiUsua,      &gStCodiEmpr,       &gStTipoUsuario,    &gStPassUsua,   &gpStPerMod};

// The outer lambda takes a snapshot and returns a second lambda that writes it back; the bool
// exists so that the registration runs during static initialisation.
const bool kept = keepAcrossTests([] {
    std::array<std::string, kSessionTexts.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = *kSessionTexts[i];
    // The installed pointer is read by swapping in null, since setDialogs hands back the previous
    // one; the next call must reinstall it, or taking the snapshot would itself change the state.
    Dialogs* installed = setDialogs(nullptr);
    setDialogs(installed);
    // The closure owns copies of the texts, but for the dialogs it holds just the pointer, so that
    // object must outlive the restore.
    return [texts, params = gSlParams, tag = application().tag, installed, libre = DtmGnLibre,
            arbol = DtmGnArbol] {
        // Index i pairs each copy with its source, so a text missing from kSessionTexts is not
        // restored here.
        for (std::size_t i = 0; i < texts.size(); ++i) *kSessionTexts[i] = texts[i];
        gSlParams = params;
        application().tag = tag;
        setDialogs(installed);
        DtmGnLibre = libre;
        DtmGnArbol = arbol;
    };
});

}  // namespace
}  // namespace zd::test

// The module's process-wide state: the dialogs' instance pointers, and a load that a test
// left behind (a later load would be refused).
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/ui/captura.h"
#include "module/ui/frm_horario.h"
#include "support/process_state_guard.h"

namespace zd::test {
namespace {

const bool kept = keepAcrossTests([] {
    const bool loaded = module::host::moduleObjects().anyAlive();
    return [loaded, captura = module::ui::Captura, horario = module::ui::FrmHorario] {
        if (!loaded && module::host::moduleObjects().anyAlive()) module::host::unloadModule();
        module::ui::Captura = captura;
        module::ui::FrmHorario = horario;
    };
});

}  // namespace
}  // namespace zd::test

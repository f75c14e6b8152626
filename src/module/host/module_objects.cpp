/*
 * Builds the module's objects in dependency order, publishes four of them through global pointers
 * as soon as each is made, and tears them down in reverse. Data modules are held by unique_ptr and
 * widgets by QPointer, which turns null when something else destroys the widget. The methods
 * therefore test these pointers instead of keeping a separate loaded flag.
 */
#include "module/host/module_objects.h"

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "platform/core/error.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/gn_libre.h"

namespace zd::module::host {

namespace {

// Frees a widget the module still holds; one its host already deleted is skipped.
template <class W>
void freeWidget(QPointer<W>& widget) {
    delete widget.data();
    widget.clear();
}

}  // namespace

ModuleObjects::ModuleObjects() = default;

ModuleObjects::~ModuleObjects() {
    release();
}

void ModuleObjects::create() {
    // Tests for any object, not for a complete set: a creation that threw halfway leaves the
    // earlier objects in place, and release() must free them before another attempt.
    if (anyAlive())
        throw Error(
            "El módulo Horario de Docentes ya está cargado: descárguelo antes de "
            "cargarlo de nuevo.");
    dtmGnLibre_ = std::make_unique<suite::TDtmGnLibre>();
    suite::DtmGnLibre = dtmGnLibre_.get();
    dtmDiZoduv_ = makeDataModule();
    dtmGnArbol_ = std::make_unique<suite::TDtmGnArbol>();
    suite::DtmGnArbol = dtmGnArbol_.get();
    // The form is handed references to both data modules, so they exist before it and release()
    // deletes it before them.
    frmDiZoduv_ = new ui::TFrmDiZoduv(*dtmDiZoduv_, *dtmGnArbol_);
    resizeTarget_ = frmDiZoduv_;
    captura_ = new ui::TCaptura();
    ui::Captura = captura_;
    frmHorario_ = new ui::TFrmHorario();
    ui::FrmHorario = frmHorario_;
}

void ModuleObjects::release() {
    if (frmHorario_) ui::FrmHorario = nullptr;
    freeWidget(frmHorario_);
    if (captura_) ui::Captura = nullptr;
    freeWidget(captura_);
    // Closing comes first so that the form handles it while still whole and with its data modules
    // alive.
    if (frmDiZoduv_) frmDiZoduv_->close();
    freeWidget(frmDiZoduv_);
    resizeTarget_.clear();
    if (dtmGnArbol_) suite::DtmGnArbol = nullptr;
    dtmGnArbol_.reset();
    dtmDiZoduv_.reset();
    if (dtmGnLibre_) suite::DtmGnLibre = nullptr;
    dtmGnLibre_.reset();
}

bool ModuleObjects::anyAlive() const {
    return dtmGnLibre_ || dtmDiZoduv_ || dtmGnArbol_ || frmDiZoduv_ || captura_ || frmHorario_;
}

bool ModuleObjects::complete() const {
    return dtmGnLibre_ && dtmDiZoduv_ && dtmGnArbol_ && frmDiZoduv_ && captura_ && frmHorario_;
}

std::int32_t ModuleObjects::windowHandle() const {
    if (!resizeTarget_) return 0;
    // Keeps the low 32 bits, so a handle of 0x80000001 is returned as the negative number
    // -2147483647.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(resizeTarget_->winId()));
}

void ModuleObjects::CambiarAltura(int height) const {
    if (resizeTarget_) resizeTarget_->CambiarAltura(height);
}

void ModuleObjects::CambiarTamano(int width, int height) const {
    if (resizeTarget_) resizeTarget_->CambiarTamano(width, height);
}

ui::TFrmDiZoduv* ModuleObjects::frmDiZoduv() const {
    return frmDiZoduv_.data();
}
ui::TCaptura* ModuleObjects::captura() const {
    return captura_.data();
}
ui::TFrmHorario* ModuleObjects::frmHorario() const {
    return frmHorario_.data();
}

}  // namespace zd::module::host

#pragma once
// The six objects a load creates, each complete before the next, in this fixed order:
// the generic data module TDtmGnLibre, the data module TDtmDiZoduv, the tree-of-levels data
// module TDtmGnArbol, the main form TFrmDiZoduv, the search dialog TCaptura and the time
// dialog TFrmHorario. The suite's pointers (suite::DtmGnLibre, suite::DtmGnArbol) and the
// dialogs' instance pointers (ui::Captura, ui::FrmHorario) follow them.
//
// This object owns them. release() frees exactly the ones that exist, in the unload order
// (time dialog, search dialog, main form — closed first —, tree module, data module, generic
// module) and forgets them, so a second release, or a resize after it, does nothing. A main
// form that its host deleted (for instance together with the frame it was embedded in) is
// not freed twice.
//
// Needs a QApplication (host/qt_application.h) before create().
#include <cstdint>
#include <memory>

#include <QPointer>

#include "module/composition/data_module_parts.h"

namespace zd::suite {
class TDtmGnLibre;
class TDtmGnArbol;
}  // namespace zd::suite

namespace zd::module {
namespace ui {
class TFrmDiZoduv;
class TCaptura;
class TFrmHorario;
}  // namespace ui
}  // namespace zd::module

namespace zd::module::host {

class ModuleObjects {
public:
    ModuleObjects();
    ~ModuleObjects();  // releases what still exists
    ModuleObjects(const ModuleObjects&) = delete;
    ModuleObjects& operator=(const ModuleObjects&) = delete;

    // Creates the six objects in order. The error of a failing creation is raised as it
    // came; the object that failed is not kept, the ones before it are (release frees them).
    // While any object exists (a load not yet released), a zd::Error and nothing is made.
    void create();
    void release();

    bool anyAlive() const;
    bool complete() const;  // all six exist

    // The main form's native window handle as a 32-bit value (the window is created first
    // when it does not exist yet); 0 without a main form.
    std::int32_t windowHandle() const;
    // Pass the sizes on to the main form, unchanged (pixels); nothing without one.
    void CambiarAltura(int height) const;
    void CambiarTamano(int width, int height) const;

    // The objects (nullptr when they do not exist).
    suite::TDtmGnLibre* dtmGnLibre() const { return dtmGnLibre_.get(); }
    TDtmDiZoduv* dtmDiZoduv() const { return dtmDiZoduv_.get(); }
    suite::TDtmGnArbol* dtmGnArbol() const { return dtmGnArbol_.get(); }
    ui::TFrmDiZoduv* frmDiZoduv() const;
    ui::TCaptura* captura() const;
    ui::TFrmHorario* frmHorario() const;

private:
    std::unique_ptr<suite::TDtmGnLibre> dtmGnLibre_;
    DataModulePtr dtmDiZoduv_;
    std::unique_ptr<suite::TDtmGnArbol> dtmGnArbol_;
    // Widgets are held through QPointer: they may be reparented into a host's frame.
    QPointer<ui::TFrmDiZoduv> frmDiZoduv_;
    QPointer<ui::TCaptura> captura_;
    QPointer<ui::TFrmHorario> frmHorario_;
    // The main form as the resize entry points and the returned handle use it.
    QPointer<ui::TFrmDiZoduv> resizeTarget_;
};

}  // namespace zd::module::host

#pragma once
// What every picture of zdshots is taken of: the frame the form is embedded in (as the host
// embeds it), the module's main form and its data module, whole and as its core part.
class QWidget;

namespace zd::module {
class TDtmDiZoduv;
class DataModuleCore;
}  // namespace zd::module
namespace zd::module::ui {
class TFrmDiZoduv;
}

namespace zdshots {

struct Scene {
    QWidget& frame;
    zd::module::ui::TFrmDiZoduv& form;
    zd::module::TDtmDiZoduv& module;
    zd::module::DataModuleCore& dm;  // partOf<DataModuleCore>(module)
};

// Makes the first header with more than one line current; false (the first header current)
// when none has.
bool goToHeaderWithLines(const Scene& s);

}  // namespace zdshots

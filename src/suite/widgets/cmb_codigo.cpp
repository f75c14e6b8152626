/*
 * Maps between a combo box's selection and its code by position, and sends the data-aware box's
 * errors to the suite's dialogs.
 */
#include "suite/widgets/cmb_codigo.h"

#include "platform/widgets/code_match.h"
#include "suite/services/dialogs.h"

namespace zd::suite {

TZsCmbCodigo::TZsCmbCodigo(QWidget* parent) : QComboBox(parent) {}

std::string TZsCmbCodigo::codigoActual() const {
    const int i = currentIndex();
    // Both bounds matter: no selection is -1, and `Codigos` may be shorter than the items.
    return i >= 0 && i < Codigos.count() ? Codigos[i] : std::string();
}

int TZsCmbCodigo::indexOfCodigo(const std::string& code) const {
    for (int i = 0; i < Codigos.count(); ++i)
        if (widgets::sameCode(Codigos[i], code)) return i;
    return -1;
}

TDBCmbCodigoBox::TDBCmbCodigoBox(QWidget* parent) : widgets::DBComboBox(parent) {
    setEditable(false);
    onError = [](const std::string& message) { dialogs().error(message); };
}

}  // namespace zd::suite

/*
 * Sets up a button that takes no focus when clicked.
 */
#include "suite/widgets/zs_hora.h"

namespace zd::suite {

TZsHora::TZsHora(QWidget* parent) : TSpeedButton(parent) {
    setText(QStringLiteral("..."));
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace zd::suite

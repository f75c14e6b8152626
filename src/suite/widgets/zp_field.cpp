/*
 * Sets up a button that takes no focus when clicked, and runs the AssignSQL handler if one is set.
 */
#include "suite/widgets/zp_field.h"

namespace zd::suite {

TZPField::TZPField(QWidget* parent) : TSpeedButton(parent) {
    setText(QStringLiteral("…"));
    setFocusPolicy(Qt::NoFocus);
}

void TZPField::RunAssignSQL() {
    if (AssignSQL) AssignSQL(*this);
}

}  // namespace zd::suite

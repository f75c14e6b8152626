/*
 * Routes user clicks and clicks from code through the same Click(), which guards the handler
 * against errors.
 */
#include "suite/widgets/speed_button.h"

#include "suite/services/dialogs.h"

namespace zd::suite {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

// Overrides of clickBehaviour() may throw, since their errors are caught and shown here.
void TSpeedButton::Click() {
    runShowingErrors([this] { clickBehaviour(); });
}

void TSpeedButton::clickBehaviour() {
    if (OnClick) OnClick(*this);
}

TMenuItem::TMenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TMenuItem::Click() {
    runShowingErrors([this] {
        if (OnClick) OnClick(*this);
    });
}

}  // namespace zd::suite

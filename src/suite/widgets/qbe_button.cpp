/*
 * Joins a tool button to the query component by giving it a dialog as its way to ask for criteria.
 */
#include "suite/widgets/qbe_button.h"

#include "suite/services/dialogs.h"
#include "suite/widgets/criteria_dialog.h"

namespace zd::suite {

TZSDBQbeButton::TZSDBQbeButton(QWidget* parent) : QToolButton(parent) {
    setText(QStringLiteral("QBE"));
    setToolTip(QStringLiteral("Query By Example"));
    setAutoRaise(true);
    // The caller's criteria are replaced only on acceptance; a cancelled dialog leaves them
    // untouched and returns false.
    askCriteria = [this](TZSDBQbe& qbe, std::vector<Criterion>& criteria) {
        CriteriaDialog dialog(qbe, criteria, window());
        if (dialog.exec() != QDialog::Accepted) return false;
        criteria = dialog.criteria();
        return true;
    };
    connect(this, &QToolButton::clicked, this, [this] { runShowingErrors([this] { Click(); }); });
}

}  // namespace zd::suite

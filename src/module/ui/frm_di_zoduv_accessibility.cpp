// TFrmDiZoduv: what a screen reader needs. Every control takes its label's caption as its
// accessible name (the layout's rows of controls part them from their labels); a field the
// header may not be saved without has its label in bold and says so in its description, so
// it is told by more than a colour.
#include <QLabel>

#include "module/ui/frm_di_zoduv.h"
#include "platform/db/field.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/db_edit.h"

namespace zd::module::ui {

void TFrmDiZoduv::nameForAccess() {
    widgets::nameFromBuddyLabels(*this);
    for (QLabel* label : findChildren<QLabel*>()) {
        auto* edit = qobject_cast<widgets::DBEdit*>(label->buddy());
        const db::Field* field = edit ? edit->field() : nullptr;
        const bool typed = edit && !edit->controlReadOnly() && edit->focusPolicy() != Qt::NoFocus;
        if (!field || !typed || !field->required()) continue;
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setToolTip(QStringLiteral("Campo obligatorio"));
        edit->setAccessibleDescription(QStringLiteral("Campo obligatorio"));
    }
}

}  // namespace zd::module::ui

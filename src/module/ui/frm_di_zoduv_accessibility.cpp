// TFrmDiZoduv: what a screen reader needs. Every control takes its label's caption as its
// accessible name (the layout's rows of controls part them from their labels); a field the
// header may not be saved without has its label in bold and says so in its description, so
// it is told by more than a colour.
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <utility>

#include "module/ui/frm_di_zoduv.h"
#include "platform/db/field.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/db_edit.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {

void TFrmDiZoduv::nameForAccess() {
    // What no label names: the views, the page controls, the tree's list and its view.
    for (const auto& [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {DBGFrm, "Horarios de docentes"},
             {ScBFrm, "Formulario del horario"},
             {PageControl2, "Páginas del horario"},
             {PageControl1, "Condiciones del contrato"},
             {DBCCBArbol, "Nombre del árbol"},
             {VirtualStringTree1View, "Niveles del árbol"}})
        if (control->accessibleName().isEmpty())
            control->setAccessibleName(QString::fromUtf8(name));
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

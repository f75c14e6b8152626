// TFrmDiZoduv: the week page's commands "Sugerir horario" and "Exportar a calendario"
// (week_tools.h), beside the page's controls and in the Archivo menu after "Horario
// semanal"; the suggestion's key works wherever the focus is in the form.
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/week_page.h"
#include "module/ui/week_tools.h"
#include "suite/widgets/speed_button.h"

namespace zd::module::ui {

void TFrmDiZoduv::buildWeekTools() {
    weekTools = new WeekTools(*this, dataModule_);
    QBoxLayout* controls = TbsHorarioSemanal->controls;
    int at = controls->indexOf(TbsHorarioSemanal->ChkTodosContratos) + 1;
    controls->insertSpacing(at++, 8);
    controls->insertWidget(at++, weekTools->spbSugerirHorario);
    controls->insertWidget(at++, weekTools->spbExportarCalendario);

    for (QObject* holder : HorarioSemanal1->associatedObjects()) {
        auto* file = qobject_cast<QMenu*>(holder);
        if (!file) continue;
        const QList<QAction*> entries = file->actions();
        const qsizetype next = entries.indexOf(HorarioSemanal1) + 1;
        QAction* before = next < entries.size() ? entries[next] : nullptr;
        file->insertAction(before, weekTools->SugerirHorario1);
        file->insertAction(before, weekTools->ExportarCalendario1);
    }
    addAction(weekTools->SugerirHorario1);  // its key, with the focus anywhere in the form
}

}  // namespace zd::module::ui

// TFrmDiZoduv: the "Horario Semanal" page of the record view and the weekly report's
// commands in the tool panel and the Archivo menu.
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "module/data/data_module_core.h"
#include "module/report/weekly_report.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/week_page.h"
#include "platform/widgets/control_names.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {
namespace {

// The menu holding `entry`, nullptr when none.
QMenu* menuOf(QMenuBar* bar, QAction* entry) {
    // Looks at the bar's own menus and their direct entries, so an entry inside a submenu is not
    // found and gives nullptr.
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->actions().contains(entry)) return action->menu();
    return nullptr;
}

}  // namespace

// Needs PageControl2, PnlHerramientas and MainMenu built beforehand. buildWeekTools() has to come
// after it, as it reads TbsHorarioSemanal and HorarioSemanal1, which are made here.
void TFrmDiZoduv::buildWeekPage() {
    TbsHorarioSemanal = new WeekPage(dataModule_, DtsNmDdhod, dtsFrm);
    PageControl2->addTab(TbsHorarioSemanal, QStringLiteral("Horario &Semanal"));
    TbsHorarioSemanal->onOpenLine = [this] {
        PageControl2->setCurrentWidget(TabSheet3);
        DBGNmDdhod->setFocus();
    };

    // The button and the menu entry share this handler. It asks the page at each click whether
    // other contracts are shown, so the report follows the page's state at that moment.
    const suite::ClickHandler preview = [this](QObject&) {
        previewWeeklyReport(dataModule_, TbsHorarioSemanal->showsOtherContracts(), this);
    };
    spbHorarioSemanal = new suite::TSpeedButton(PnlHerramientas);
    spbHorarioSemanal->setText(QStringLiteral("Semanal"));
    spbHorarioSemanal->setToolTip(QStringLiteral("Horario semanal"));
    spbHorarioSemanal->setAutoRaise(true);
    widgets::nameControl(spbHorarioSemanal, "spbHorarioSemanal");
    spbHorarioSemanal->OnClick = preview;
    if (auto* tools = qobject_cast<QHBoxLayout*>(PnlHerramientas->layout()))
        tools->insertWidget(tools->indexOf(spbPreview) + 1, spbHorarioSemanal);

    HorarioSemanal1 = new suite::TMenuItem(QStringLiteral("Horario &semanal"), this);
    HorarioSemanal1->setObjectName(QStringLiteral("HorarioSemanal1"));
    HorarioSemanal1->OnClick = preview;
    if (QMenu* file = menuOf(MainMenu, Imprimir3)) {
        const QList<QAction*> entries = file->actions();
        // With Imprimir3 last of 5 entries its index is 4 and next is 5, equal to the size; the
        // nullptr passed then makes insertAction append at the end.
        const qsizetype next = entries.indexOf(Imprimir3) + 1;
        file->insertAction(next < entries.size() ? entries[next] : nullptr, HorarioSemanal1);
    }
}

}  // namespace zd::module::ui

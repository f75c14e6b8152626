// TFrmDiZoduv: the record view ScBFrm — the frame's settings, the identification strip above
// the page control PageControl2 with its "&General" page (the condition pages over the lines
// area) and its "&Clasificación" page — then the grids, the lookups and the report commands.
// Each part is built in the file named after it.
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "module/ui/frm_di_zoduv.h"
#include "platform/widgets/db_edit.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_info_ayuda.h"
#include "suite/widgets/z_notas.h"

namespace zd::module::ui {

void TFrmDiZoduv::buildControls() {
    setWindowTitle(
        QStringLiteral("GESTIÓN Y ADMÓN. DE REC. HUMANOS - Nómina - Horario de Docentes"));
    DBQbe1->SQLUpperCase = true;
    NotasTarsel->TituloForma = "Horario de Docentes";
    NotasTarsel->Forma = "FrmDiZoduv";
    DBEUsuario->setMaxLength(32767);  // Qt's own maximum: no limit of the form's
    // The views fill the window at any size (698 × 435 at the layout's own): the record view
    // scrolls when the window is smaller than it, so the form fits a small or scaled screen.

    auto* view = new QWidget();
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->setContentsMargins(2, 2, 2, 2);
    buildIdentificationStrip(view);
    viewLayout->addWidget(Panel1);

    PageControl2 = new QTabWidget(view);
    viewLayout->addWidget(PageControl2, 1);
    buildGeneralPage();
    buildLevelsPage();
    PageControl2->addTab(TabSheet3, QStringLiteral("&General"));
    PageControl2->addTab(TbSNiveles, QStringLiteral("&Clasificación"));
    buildWeekPage();
    buildWeekTools();
    PageControl2->setCurrentWidget(TabSheet3);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl2->widget(index) == TbSNiveles) TbSNivelesEnter();
    });
    ScBFrm->setWidget(view);

    ZInfoAyuda1 = new suite::TZInfoAyuda(this);
    ZInfoAyuda1->DataSource = &dtsFrm;
    buildGrids();
    bindLookups();
    bindReportCommands();
    nameControls();
}

void TFrmDiZoduv::buildGeneralPage() {
    TabSheet3 = new QWidget();
    auto* general = new QVBoxLayout(TabSheet3);
    general->setContentsMargins(2, 2, 2, 2);
    general->setSpacing(2);

    PageControl1 = new QTabWidget(TabSheet3);
    PageControl1->setFixedHeight(129);
    buildReentryPage();
    buildPayrollPage();
    buildIntegrationPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Condiciones de &Reingreso"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Condiciones de &Nómina"));
    PageControl1->addTab(ts1, QStringLiteral("Integración"));
    general->addWidget(PageControl1);

    buildLinesArea(TabSheet3);
}

}  // namespace zd::module::ui

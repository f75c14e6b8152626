// TFrmDiZoduv: the record view's frame — identification strip, the page control, the
// lines area and the invisible line buttons.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "module/data/dtm_di_zoduv.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_controls.h"
#include "platform/widgets/db_edit.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_info_ayuda.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {

using namespace controls;

// Assembles the record view from the outside in: the strip, then the two pages of PageControl2,
// then the bindings, which run last, once the pages have created their controls. DBQbe1,
// NotasTarsel, DBEUsuario, DBGFrm and ScBFrm are used without being created here, so they must
// exist before the call.
void TFrmDiZoduv::buildControls() {
    setWindowTitle(
        QStringLiteral("GESTIÓN Y ADMÓN. DE REC. HUMANOS - Nómina - Horario de Docentes"));
    DBQbe1->SQLUpperCase = true;
    NotasTarsel->TituloForma = "Horario de Docentes";
    NotasTarsel->Forma = "FrmDiZoduv";
    DBEUsuario->setMaxLength(32767);  // Qt's own maximum: no limit of the form's
    DBGFrm->setMinimumSize(698, 435);
    ScBFrm->setMinimumSize(698, 435);

    auto* view = new QWidget();
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->setContentsMargins(2, 2, 2, 2);
    buildIdentificationStrip(view);
    viewLayout->addWidget(Panel1);

    PageControl2 = new QTabWidget(view);
    // The stretch gives the page control the spare height; the strip above is fixed at 56 pixels.
    viewLayout->addWidget(PageControl2, 1);
    buildGeneralPage();
    buildLevelsPage();
    PageControl2->addTab(TabSheet3, QStringLiteral("&General"));
    PageControl2->addTab(TbSNiveles, QStringLiteral("&Clasificación"));
    PageControl2->setCurrentWidget(TabSheet3);
    // Connected after the tabs are in place, so the change of current tab that filling the control
    // causes does not reach the handler. The page is compared rather than its index, so the tabs
    // can be reordered freely.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl2->widget(index) == TbSNiveles) TbSNivelesEnter();
    });
    // The view was created without a parent; the scroll area takes ownership of it here, when its
    // layout is already set.
    ScBFrm->setWidget(view);

    ZInfoAyuda1 = new suite::TZInfoAyuda(this);
    ZInfoAyuda1->DataSource = &dtsFrm;
    buildGridColumns();
    bindLookups();
    bindReportCommands();
}

// Creates Panel1, which the caller then adds to the view's layout. Captions go on grid row 0 and
// controls on row 1, one column per control.
void TFrmDiZoduv::buildIdentificationStrip(QWidget* view) {
    auto* strip = new QFrame(view);
    strip->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    strip->setFixedHeight(56);
    Panel1 = strip;
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);

    LblNroCont = label("Nro. Contrato", Panel1);
    DBENroCont = edit(dtsFrm, "NRO_CONT", Panel1, 90);
    // Leaves the contract number reachable with the mouse while keeping it out of the tab order.
    DBENroCont->setFocusPolicy(Qt::ClickFocus);
    ZNtsCodEmpl = new suite::TZNotas(Panel1);
    ZNtsCodEmpl->setFocusPolicy(Qt::NoFocus);  // DBECodEmpl is the strip's first tab stop
    ZNtsCodEmpl->setToolTip(QStringLiteral("Notas Tarsel"));
    ZNtsCodEmpl->DataSet = &dataModule_.QryDiZoduv;
    ZNtsCodEmpl->Campo = "COD_EMPL";
    ZNtsCodEmpl->TituloForma = "Horario Docentes";
    ZNtsCodEmpl->Forma = "FrmDiZoduv";
    LblCodEmpl = label("Identificación", Panel1);
    DBECodEmpl = edit(dtsFrm, "COD_EMPL", Panel1, 110);
    auto* names = label("Nombres", Panel1);
    DBEDtfNmbDocente = shownEdit(dtsFrm, "DtfNmbDocente", Panel1);
    auto* surnames = label("Apellidos", Panel1);
    DBEDtfApeDocente = shownEdit(dtsFrm, "DtfApeDocente", Panel1);
    auto* internal = label("Cod. Interno", Panel1);
    DBEDtfCodInte = shownEdit(dtsFrm, "DtfCodInte", Panel1, 80);
    ZPFBiEmple = lookupButton("Lupa de Ayuda Docentes", Panel1);

    // List order is column order: the contract number is column 0 and the lookup button column 6.
    // The null entries are buttons, which get no caption.
    const std::vector<std::pair<QLabel*, QWidget*>> columns = {
        {LblNroCont, DBENroCont},  {nullptr, ZNtsCodEmpl},       {LblCodEmpl, DBECodEmpl},
        {names, DBEDtfNmbDocente}, {surnames, DBEDtfApeDocente}, {internal, DBEDtfCodInte},
        {nullptr, ZPFBiEmple}};
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (columns[c].first) grid->addWidget(columns[c].first, 0, c);
        grid->addWidget(columns[c].second, 1, c);
    }
    // Columns 3 and 4 hold the names and surnames, which have no fixed width and so absorb a wider
    // window. Keep these numbers in step with the list above.
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
}

// Stacks the condition tabs over the lines area. The layout must be set on TabSheet3 before
// buildLinesArea runs, since that method fetches it from the page.
void TFrmDiZoduv::buildGeneralPage() {
    TabSheet3 = new QWidget();
    auto* general = new QVBoxLayout(TabSheet3);
    general->setContentsMargins(2, 2, 2, 2);
    general->setSpacing(2);

    PageControl1 = new QTabWidget(TabSheet3);
    // A fixed height here leaves all further height of the page to the lines grid.
    PageControl1->setFixedHeight(129);
    // The three builders create TabSheet1, TabSheet2 and ts1, so they must run before the addTab
    // calls that use those pages.
    buildReentryPage();
    buildPayrollPage();
    buildIntegrationPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Condiciones de &Reingreso"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Condiciones de &Nómina"));
    PageControl1->addTab(ts1, QStringLiteral("Integración"));
    general->addWidget(PageControl1);

    buildLinesArea(TabSheet3);
}

// Adds three rows under what the page already holds: the title, the lines grid and a bottom row
// with the record counter, the query button and the navigator.
void TFrmDiZoduv::buildLinesArea(QWidget* page) {
    // The cast is unchecked: the page must already carry a QVBoxLayout, as buildGeneralPage gives
    // TabSheet3.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    Panel6 = label("Asignaturas Dictadas", page);
    Panel6->setFixedHeight(18);
    Panel6->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    QFont caption(QStringLiteral("Arial"));
    caption.setBold(true);
    Panel6->setFont(caption);
    Panel6->setStyleSheet(QStringLiteral("color: black;"));
    layout->addWidget(Panel6);

    DBGNmDdhod = new suite::TTarselDBgrid(page);
    DBGNmDdhod->setDataSource(&DtsNmDdhod);
    DBGNmDdhod->setMinimumHeight(156);
    // Works on a copy of the palette and sets it back. Base is the colour behind the cells; taking
    // it from the tooltip background makes it follow the palette in use instead of a fixed colour.
    QPalette background = DBGNmDdhod->palette();
    background.setColor(QPalette::Base, background.color(QPalette::ToolTipBase));
    DBGNmDdhod->setPalette(background);
    DBGNmDdhod->horizontalHeader()->setFont(QFont(QStringLiteral("Arial")));
    // Of the rows added here only the grid has a stretch, so it takes the height that is left.
    layout->addWidget(DBGNmDdhod, 1);

    // The counter stays visible at the left of the bottom row; the buttons keep the right.
    auto* bottom = new QHBoxLayout();
    // Created without text; DtsNmDdhodDataChange writes the count once the lines are open.
    lblRegistros = new QLabel(page);
    bottom->addWidget(lblRegistros);
    bottom->addStretch(1);
    ZbeNmDdhod = new suite::TZSDBQbeButton(page);
    ZbeNmDdhod->setToolTip(QStringLiteral("Query By Example"));
    ZbeNmDdhod->PermiteFiltro = false;
    ZNNmDdhod = new suite::TZNavegador(page);
    // The navigator and the grid share one data source, so its buttons act on the line selected in
    // the grid.
    ZNNmDdhod->setDataSource(&DtsNmDdhod);
    using B = widgets::Navigator::Button;
    ZNNmDdhod->setVisibleButtons(
        {B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Post, B::Cancel});
    bottom->addWidget(ZbeNmDdhod);
    bottom->addWidget(ZNNmDdhod);
    layout->addLayout(bottom);

    buildLineButtons(page);
}

// Creates the buttons that DBGNmDdhodEditButtonClick clicks on behalf of the grid's ellipsis. They
// join no layout; the page is their parent only to own them.
void TFrmDiZoduv::buildLineButtons(QWidget* page) {
    const auto hidden = [](auto* button) {
        // Hidden explicitly, because a child merely left alone would appear together with its
        // page, here at the page's top left corner. The lambda returns the pointer with its own
        // type, so the callers below can still set DatField and DataSource.
        button->setVisible(false);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    // The lookup buttons get no field or data source here, unlike the hour and date buttons below.
    ZPFNmDasig = hidden(lookupButton("Lupa", page));
    ZPFCodCohe = hidden(lookupButton("Lupa", page));
    ZPFCodCcos = hidden(lookupButton("Lupa", page));
    ZPFCodCogn = hidden(lookupButton("Lupa", page));
    // Ties one hidden hour button to one column of the lines: hour("HIN_DIUR") yields the button
    // that the ellipsis of the HIN_DIUR column runs. A new hour column needs a call here, an
    // ellipsis column in the grid and an entry in the dispatch table.
    const auto hour = [&](const char* field) {
        auto* b = hidden(new suite::TZsHora(page));
        b->DatField = field;
        b->DataSource = &DtsNmDdhod;
        return b;
    };
    ZsHHinDiur = hour("HIN_DIUR");
    ZsHHfiDiur = hour("HFI_DIUR");
    ZsHHinNoct = hour("HIN_NOCT");
    ZsHHfiNoct = hour("HFI_NOCT");
    // Does for the date columns what hour does for the hours. The data source is the lines'
    // DtsNmDdhod, not the header's dtsFrm that ZsFecRein and ZsFecVenc use.
    const auto date = [&](const char* field) {
        auto* b = hidden(new suite::TZsFecha(page));
        b->DatField = field;
        b->DataSource = &DtsNmDdhod;
        return b;
    };
    ZsFecInic = date("FEC_INIC");
    ZsFecFina = date("FEC_FINA");
    ZsFecCarg = date("FEC_CARG");
}

}  // namespace zd::module::ui

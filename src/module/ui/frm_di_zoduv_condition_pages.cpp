// TFrmDiZoduv: the three condition pages of PageControl1 ("Condiciones de &Reingreso",
// "Condiciones de &Nómina", "Integración"), and the reentry page's buttons following the
// header's editing state.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_builders.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/db_check_box.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/db_radio_group.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"

namespace zd::module::ui {

using namespace controls;

namespace {

// Room between one label-and-field column and the next, so neighbouring captions never read
// as one ("Período Acad." and "Fecha Vencimiento").
constexpr int kColumnGap = 12;

// A page whose content sits in a panel (named `panelName`) with a raised inner and lowered
// outer bevel; the panel's grid is returned.
QGridLayout* panelledPage(QWidget* page, const char* panelName) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* panel = new QFrame(page);
    widgets::nameControl(panel, panelName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(1);
    outer->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(kColumnGap);
    grid->setVerticalSpacing(1);
    return grid;
}

bool canWiden(const QWidget* w) {
    return (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) &&
           w->maximumWidth() > w->minimumWidth();
}

// Controls side by side in one grid cell, from its left edge (under the cell's label), so
// a wider window widens the cell and not the gaps between them; a control that may grow
// (a name) takes the room instead.
QWidget* together(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    bool grows = false;
    for (QWidget* w : widgets) {
        w->setParent(box);
        row->addWidget(w);
        grows = grows || canWiden(w);
    }
    if (!grows) {
        row->addStretch(1);
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    return box;
}

struct Column {
    QLabel* label;
    QWidget* cell;  // the field, or the field with its buttons (together)
};

// Labels on `row`, their cells on the row below, one column each from `first`.
void addColumns(QGridLayout* grid, int row, int first, const std::vector<Column>& columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        // At the foot of its row: right over its field, however tall the row grows.
        grid->addWidget(columns[c].label, row, first + c, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(columns[c].cell, row + 1, first + c);
    }
}

}  // namespace

void TFrmDiZoduv::buildReentryPage() {
    TabSheet1 = new QWidget();
    QGridLayout* grid = panelledPage(TabSheet1, "Panel5");
    QWidget* panel = grid->parentWidget();

    DBEFecRein = edit(dtsFrm, "FEC_REIN", panel, 76);
    ZsFecRein = new suite::TZsFecha(panel);
    ZsFecRein->setToolTip(QStringLiteral("Fecha de Reingreso"));
    ZsFecRein->setFocusPolicy(Qt::NoFocus);
    ZsFecRein->DatField = "FEC_REIN";
    ZsFecRein->DataSource = &dtsFrm;
    DBEPerAcad = greyEdit(dtsFrm, "PER_ACAD", panel, 50);
    DBEFecVenc = edit(dtsFrm, "FEC_VENC", panel, 76);
    ZsFecVenc = new suite::TZsFecha(panel);
    ZsFecVenc->setToolTip(QStringLiteral("Fecha Vencimiento"));
    ZsFecVenc->setFocusPolicy(Qt::NoFocus);
    ZsFecVenc->DatField = "FEC_VENC";
    ZsFecVenc->DataSource = &dtsFrm;
    DBECodCado = edit(dtsFrm, "COD_CADO", panel, 36);
    LblCodCado = labelFor(nullptr, "Categoría", DBECodCado, panel);
    DBEDtfNmbCategoria = shownEdit(dtsFrm, "DtfNmbCategoria", panel, 110);
    ZPFNmDcado = lookupButton("Lupa de Ayuda Categorías", panel);
    DBEHorSema = greyEdit(dtsFrm, "HOR_SEMA", panel, 60);
    DBESueBasi = greyEdit(dtsFrm, "SUE_BASI", panel, 95);

    addColumns(grid, 0, 0,
               {{labelFor("LblFecRein", "Fecha Reingreso", DBEFecRein, panel),
                 together(panel, {DBEFecRein, ZsFecRein})},
                {labelFor("LblPerAcad", "Período Acad.", DBEPerAcad, panel), DBEPerAcad},
                {labelFor("LblFecVenc", "Fecha Vencimiento", DBEFecVenc, panel),
                 together(panel, {DBEFecVenc, ZsFecVenc})},
                {LblCodCado, together(panel, {DBECodCado, DBEDtfNmbCategoria, ZPFNmDcado})},
                {labelFor("LblHorSema", "Horas Semanales", DBEHorSema, panel), DBEHorSema},
                {labelFor("LblSueBasi", "Sueldo Básico", DBESueBasi, panel), DBESueBasi}});

    DBRGrpIndActi = new widgets::DBRadioGroup(panel);
    DBRGrpIndActi->setTitle(QStringLiteral("Ind. de Actividad"));
    DBRGrpIndActi->setDataSource(&dtsFrm);
    DBRGrpIndActi->setDataField("IND_ACTI");
    DBRGrpIndActi->setItems({"&Activo", "&Inactivo"}, {"A", "I"});
    DBRGrpIndActi->setColumns(2);
    DBCheckLiqNove = new widgets::DBCheckBox(panel);
    DBCheckLiqNove->setText(QStringLiteral("Liquida Novedades"));
    DBCheckLiqNove->setDataSource(&dtsFrm);
    DBCheckLiqNove->setDataField("LIQ_NOVE");
    DBCheckLiqNove->setValues("S", "N");
    // The two totals are computed: grey and read-only, as the other computed values.
    DBEdit3 = greyEdit(dtsFrm, "DtfTotHcon", panel, 70);
    DBEdit1 = edit(dtsFrm, "HOR_SALD", panel, 70);
    DBEdit2 = greyEdit(dtsFrm, "DtfTotHpag", panel, 70);
    grid->addWidget(DBRGrpIndActi, 2, 0, 2, 2);
    grid->addWidget(DBCheckLiqNove, 3, 2);
    addColumns(grid, 2, 3,
               {{labelFor("LblTotHcon", "T. Horas Contratadas", DBEdit3, panel), DBEdit3},
                {labelFor("LblHorSald", "T. Hora Saldo", DBEdit1, panel), DBEdit1},
                {labelFor("LblTotHpag", "T. Horas Pagadas", DBEdit2, panel), DBEdit2}});
    // The columns keep their widths as the window grows; the room is left at the right.
    grid->setColumnStretch(6, 1);
}

void TFrmDiZoduv::buildPayrollPage() {
    TabSheet2 = new QWidget();
    QGridLayout* grid = panelledPage(TabSheet2, "Panel3");
    QWidget* panel = grid->parentWidget();

    DBECodCarg = edit(dtsFrm, "COD_CARG", panel, 70);
    LblCodCarg = labelFor(nullptr, "Cargo", DBECodCarg, panel);
    DBEDtfNmbCargo = shownEdit(dtsFrm, "DtfNmbCargo", panel);
    ZPFBiCargo = lookupButton("Lupa de Ayuda Cargos", panel);
    DBECodTnom = edit(dtsFrm, "COD_TNOM", panel, 70);
    LblCodTnom = labelFor(nullptr, "Clase de Nómina", DBECodTnom, panel);
    DBEDtfNmbClaseNomina = shownEdit(dtsFrm, "DtfNmbClaseNomina", panel);
    ZPFNmTnomi = lookupButton("Lupa de Ayuda Clases de Nómina", panel);
    DBECodCcos = edit(dtsFrm, "COD_CCOS", panel, 70);
    LblCodCcos = labelFor(nullptr, "Centro de Costo", DBECodCcos, panel);
    DBEDtfNmbCCosto = shownEdit(dtsFrm, "DtfNmbCCosto", panel);
    ZPFGnCcost = lookupButton("Lupa de Ayuda Centros de Costo", panel);

    addColumns(grid, 0, 0,
               {{LblCodCarg, together(panel, {DBECodCarg, DBEDtfNmbCargo, ZPFBiCargo})},
                {LblCodTnom, together(panel, {DBECodTnom, DBEDtfNmbClaseNomina, ZPFNmTnomi})}});
    grid->addWidget(LblCodCcos, 2, 0);
    grid->addWidget(together(panel, {DBECodCcos, DBEDtfNmbCCosto, ZPFGnCcost}), 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void TFrmDiZoduv::buildIntegrationPage() {
    ts1 = new QWidget();
    auto* grid = new QGridLayout(ts1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(kColumnGap);
    grid->setVerticalSpacing(1);

    DBEdit4 = edit(dtsFrm, "COD_CENT", ts1, 70);
    Lbl4 = labelFor(nullptr, "Centro", DBEdit4, ts1);
    DBEdit9 = shownEdit(dtsFrm, "DtfNomCent", ts1);
    ZPFCentro = lookupButton(nullptr, ts1);
    DBEdit5 = edit(dtsFrm, "COD_AREA", ts1, 70);
    Lbl5 = labelFor(nullptr, "Area", DBEdit5, ts1);
    DBEdit7 = shownEdit(dtsFrm, "DtfNomArea", ts1);
    ZPFArea = lookupButton(nullptr, ts1);
    DBEdit6 = edit(dtsFrm, "COD_DPTO", ts1, 70);
    Lbl6 = labelFor(nullptr, "Departamento", DBEdit6, ts1);
    DBEdit8 = shownEdit(dtsFrm, "DtfNomDepartamento", ts1);
    ZPFDepartamento = lookupButton(nullptr, ts1);

    grid->addWidget(Lbl4, 0, 0);
    grid->addWidget(together(ts1, {DBEdit4, DBEdit9, ZPFCentro}), 1, 0, 1, 2);
    addColumns(grid, 2, 0,
               {{Lbl5, together(ts1, {DBEdit5, DBEdit7, ZPFArea})},
                {Lbl6, together(ts1, {DBEdit6, DBEdit8, ZPFDepartamento})}});
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void TFrmDiZoduv::dtsFrmStateChange() {
    TfrmFormaMaestro::dtsFrmStateChange();
    const db::DataSet* header = dtsFrm.dataSet();
    const bool editing = header && header->isEditing();
    ZsFecRein->setEnabled(editing);
    ZsFecVenc->setEnabled(editing);
    ZPFNmDcado->setEnabled(editing);
}

}  // namespace zd::module::ui

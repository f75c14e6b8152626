// TFrmDiZoduv: the three condition pages of PageControl1 ("Condiciones de &Reingreso",
// "Condiciones de &Nómina", "Integración"), and the reentry page's buttons following the
// header's editing state.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_builders.h"
#include "platform/widgets/db_check_box.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/db_radio_group.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"

namespace zd::module::ui {

using namespace controls;

namespace {

// A page whose content sits in a panel with a raised inner and lowered outer bevel; the
// panel's grid is returned.
QGridLayout* panelledPage(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* panel = new QFrame(page);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(1);
    outer->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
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
        grows = grows || (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
    }
    if (!grows) row->addStretch(1);
    return box;
}

}  // namespace

void TFrmDiZoduv::buildReentryPage() {
    TabSheet1 = new QWidget();
    QGridLayout* grid = panelledPage(TabSheet1);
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
    LblCodCado = label("Categoría", panel);
    DBECodCado = edit(dtsFrm, "COD_CADO", panel, 56);
    ZPFNmDcado = lookupButton("Lupa de Ayuda Categorías", panel);
    DBEHorSema = greyEdit(dtsFrm, "HOR_SEMA", panel, 60);
    DBESueBasi = greyEdit(dtsFrm, "SUE_BASI", panel, 95);

    const std::vector<std::pair<QLabel*, QWidget*>> first = {
        {label("Fecha Reingreso", panel), together(panel, {DBEFecRein, ZsFecRein})},
        {label("Período Acad.", panel), DBEPerAcad},
        {label("Fecha Vencimiento", panel), together(panel, {DBEFecVenc, ZsFecVenc})},
        {LblCodCado, together(panel, {DBECodCado, ZPFNmDcado})},
        {label("Horas Semanales", panel), DBEHorSema},
        {label("Sueldo Básico", panel), DBESueBasi}};
    for (int c = 0; c < static_cast<int>(first.size()); ++c) {
        grid->addWidget(first[c].first, 0, c);
        grid->addWidget(first[c].second, 1, c);
    }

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
    DBEdit3 = edit(dtsFrm, "DtfTotHcon", panel, 70);
    DBEdit1 = edit(dtsFrm, "HOR_SALD", panel, 70);
    DBEdit2 = edit(dtsFrm, "DtfTotHpag", panel, 70);
    grid->addWidget(DBRGrpIndActi, 2, 0, 2, 2);
    grid->addWidget(DBCheckLiqNove, 3, 2);
    const std::vector<std::pair<const char*, QWidget*>> totals = {{"T. Horas Contratadas", DBEdit3},
                                                                  {"T. Hora Saldo", DBEdit1},
                                                                  {"T. Horas Pagadas", DBEdit2}};
    for (int i = 0; i < static_cast<int>(totals.size()); ++i) {
        grid->addWidget(label(totals[i].first, panel), 2, 3 + i);
        grid->addWidget(totals[i].second, 3, 3 + i);
    }
}

void TFrmDiZoduv::buildPayrollPage() {
    TabSheet2 = new QWidget();
    QGridLayout* grid = panelledPage(TabSheet2);
    QWidget* panel = grid->parentWidget();

    LblCodCarg = label("Cargo", panel);
    DBECodCarg = edit(dtsFrm, "COD_CARG", panel, 70);
    DBEDtfNmbCargo = shownEdit(dtsFrm, "DtfNmbCargo", panel);
    ZPFBiCargo = lookupButton("Lupa de Ayuda Cargos", panel);
    LblCodTnom = label("Clase de Nómina", panel);
    DBECodTnom = edit(dtsFrm, "COD_TNOM", panel, 70);
    DBEDtfNmbClaseNomina = shownEdit(dtsFrm, "DtfNmbClaseNomina", panel);
    ZPFNmTnomi = lookupButton("Lupa de Ayuda Clases de Nómina", panel);
    LblCodCcos = label("Centro de Costo", panel);
    DBECodCcos = edit(dtsFrm, "COD_CCOS", panel, 70);
    DBEDtfNmbCCosto = shownEdit(dtsFrm, "DtfNmbCCosto", panel);
    ZPFGnCcost = lookupButton("Lupa de Ayuda Centros de Costo", panel);

    grid->addWidget(LblCodCarg, 0, 0);
    grid->addWidget(together(panel, {DBECodCarg, DBEDtfNmbCargo, ZPFBiCargo}), 1, 0);
    grid->addWidget(LblCodTnom, 0, 1);
    grid->addWidget(together(panel, {DBECodTnom, DBEDtfNmbClaseNomina, ZPFNmTnomi}), 1, 1);
    grid->addWidget(LblCodCcos, 2, 0);
    grid->addWidget(together(panel, {DBECodCcos, DBEDtfNmbCCosto, ZPFGnCcost}), 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
}

void TFrmDiZoduv::buildIntegrationPage() {
    ts1 = new QWidget();
    auto* grid = new QGridLayout(ts1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);

    Lbl4 = label("Centro", ts1);
    DBEdit4 = edit(dtsFrm, "COD_CENT", ts1, 70);
    DBEdit9 = shownEdit(dtsFrm, "DtfNomCent", ts1);
    ZPFCentro = lookupButton(nullptr, ts1);
    Lbl5 = label("Area", ts1);
    DBEdit5 = edit(dtsFrm, "COD_AREA", ts1, 70);
    DBEdit7 = shownEdit(dtsFrm, "DtfNomArea", ts1);
    ZPFArea = lookupButton(nullptr, ts1);
    Lbl6 = label("Departamento", ts1);
    DBEdit6 = edit(dtsFrm, "COD_DPTO", ts1, 70);
    DBEdit8 = shownEdit(dtsFrm, "DtfNomDepartamento", ts1);
    ZPFDepartamento = lookupButton(nullptr, ts1);

    grid->addWidget(Lbl4, 0, 0);
    grid->addWidget(together(ts1, {DBEdit4, DBEdit9, ZPFCentro}), 1, 0, 1, 2);
    grid->addWidget(Lbl5, 2, 0);
    grid->addWidget(together(ts1, {DBEdit5, DBEdit7, ZPFArea}), 3, 0);
    grid->addWidget(Lbl6, 2, 1);
    grid->addWidget(together(ts1, {DBEdit6, DBEdit8, ZPFDepartamento}), 3, 1);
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

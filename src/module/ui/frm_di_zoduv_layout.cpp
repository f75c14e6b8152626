// TFrmDiZoduv: building the controls inside the master frame's record view.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "module/data/dtm_di_zoduv.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/widgets/db_edit.h"
#include "suite/cmb_codigo.h"
#include "suite/level_tree_view.h"
#include "suite/qbe_button.h"
#include "suite/tarsel_dbgrid.h"
#include "suite/z_info_ayuda.h"
#include "suite/z_navegador.h"
#include "suite/z_notas.h"

namespace zd::module::ui {

namespace {

QLabel* label(const char* caption, QWidget* parent) {
    return new QLabel(QString::fromUtf8(caption), parent);
}

widgets::DBEdit* edit(db::DataSource& source, const char* field, QWidget* parent,
                      int width = 0) {
    auto* e = new widgets::DBEdit(parent);
    e->setDataSource(&source);
    e->setDataField(field);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

}  // namespace

void TFrmDiZoduv::buildControls() {
    setWindowTitle(QStringLiteral("GESTIÓN Y ADMÓN. DE REC. HUMANOS - Nómina - Horario de Docentes"));
    DBQbe1->SQLUpperCase = true;
    NotasTarsel->TituloForma = "Horario de Docentes";
    NotasTarsel->Forma = "FrmDiZoduv";

    auto* view = new QWidget();
    auto* viewLayout = new QVBoxLayout(view);

    // Identification strip.
    auto* Panel1 = new QWidget(view);
    auto* strip = new QGridLayout(Panel1);
    LblNroCont = label("Nro. Contrato", Panel1);
    DBENroCont = edit(dtsFrm, "NRO_CONT", Panel1, 110);
    DBENroCont->setFocusPolicy(Qt::ClickFocus);
    ZNtsCodEmpl = new suite::TZNotas(Panel1);
    ZNtsCodEmpl->setToolTip(QStringLiteral("Notas Tarsel"));
    ZNtsCodEmpl->DataSet = &dataModule_.QryDiZoduv;
    ZNtsCodEmpl->Campo = "COD_EMPL";
    ZNtsCodEmpl->TituloForma = "Horario Docentes";
    ZNtsCodEmpl->Forma = "FrmDiZoduv";
    LblCodEmpl = label("Identificación", Panel1);
    DBECodEmpl = edit(dtsFrm, "COD_EMPL", Panel1, 130);
    strip->addWidget(LblNroCont, 0, 0);
    strip->addWidget(DBENroCont, 1, 0);
    strip->addWidget(ZNtsCodEmpl, 1, 1);
    strip->addWidget(LblCodEmpl, 0, 2);
    strip->addWidget(DBECodEmpl, 1, 2);
    strip->setColumnStretch(3, 1);
    viewLayout->addWidget(Panel1);

    auto* PageControl2 = new QTabWidget(view);
    viewLayout->addWidget(PageControl2, 1);

    // General page: the codes with field help, then the lines.
    auto* TabSheet3 = new QWidget();
    auto* general = new QVBoxLayout(TabSheet3);
    auto* codes = new QGridLayout();
    LblCodCado = label("Categoría", TabSheet3);
    DBECodCado = edit(dtsFrm, "COD_CADO", TabSheet3, 80);
    LblCodCarg = label("Cargo", TabSheet3);
    DBECodCarg = edit(dtsFrm, "COD_CARG", TabSheet3, 80);
    LblCodTnom = label("Clase de Nómina", TabSheet3);
    DBECodTnom = edit(dtsFrm, "COD_TNOM", TabSheet3, 80);
    LblCodCcos = label("Centro de Costo", TabSheet3);
    DBECodCcos = edit(dtsFrm, "COD_CCOS", TabSheet3, 80);
    Lbl4 = label("Centro", TabSheet3);
    DBEdit4 = edit(dtsFrm, "COD_CENT", TabSheet3, 80);
    Lbl5 = label("Area", TabSheet3);
    DBEdit5 = edit(dtsFrm, "COD_AREA", TabSheet3, 80);
    Lbl6 = label("Departamento", TabSheet3);
    DBEdit6 = edit(dtsFrm, "COD_DPTO", TabSheet3, 80);
    const std::vector<std::pair<QLabel*, QWidget*>> pairs = {
        {LblCodCado, DBECodCado}, {LblCodCarg, DBECodCarg}, {LblCodTnom, DBECodTnom},
        {LblCodCcos, DBECodCcos}, {Lbl4, DBEdit4},         {Lbl5, DBEdit5},
        {Lbl6, DBEdit6}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int row = static_cast<int>(i / 4), column = static_cast<int>(i % 4) * 2;
        codes->addWidget(pairs[i].first, row, column);
        codes->addWidget(pairs[i].second, row, column + 1);
    }
    general->addLayout(codes);
    auto* Panel6 = label("Asignaturas Dictadas", TabSheet3);
    Panel6->setStyleSheet(QStringLiteral("font-family: Arial; font-weight: bold; color: black;"));
    general->addWidget(Panel6);
    DBGNmDdhod = new suite::TTarselDBgrid(TabSheet3);
    DBGNmDdhod->setDataSource(&DtsNmDdhod);
    general->addWidget(DBGNmDdhod, 1);
    auto* lineButtons = new QHBoxLayout();
    lineButtons->addStretch(1);
    ZbeNmDdhod = new suite::TZSDBQbeButton(TabSheet3);
    ZbeNmDdhod->setToolTip(QStringLiteral("Query By Example"));
    ZbeNmDdhod->PermiteFiltro = false;
    ZNNmDdhod = new suite::TZNavegador(TabSheet3);
    ZNNmDdhod->setDataSource(&DtsNmDdhod);
    lineButtons->addWidget(ZbeNmDdhod);
    lineButtons->addWidget(ZNNmDdhod);
    general->addLayout(lineButtons);
    PageControl2->addTab(TabSheet3, QStringLiteral("&General"));

    // Levels page: the tree combo and the tree view.
    auto* TbSNiveles = new QWidget();
    auto* levels = new QVBoxLayout(TbSNiveles);
    auto* treeRow = new QHBoxLayout();
    treeRow->addWidget(label(" Arbol", TbSNiveles));
    DBCCBArbol = new suite::TDBCmbCodigoBox(TbSNiveles);
    DBCCBArbol->setDataSource(&dtsFrm);
    DBCCBArbol->setDataField("cod_arbo");
    DBCCBArbol->setFixedWidth(303);
    treeRow->addWidget(DBCCBArbol);
    treeRow->addStretch(1);
    levels->addLayout(treeRow);
    VirtualStringTree1View = new suite::LevelTreeView(TbSNiveles);
    VirtualStringTree1View->setTree(&VirtualStringTree1);
    levels->addWidget(VirtualStringTree1View, 1);
    PageControl2->addTab(TbSNiveles, QStringLiteral("&Clasificación"));

    ScBFrm->setWidget(view);

    ZInfoAyuda1 = new suite::TZInfoAyuda(this);
    ZInfoAyuda1->DataSource = &dtsFrm;
    buildGridColumns();
}

}  // namespace zd::module::ui

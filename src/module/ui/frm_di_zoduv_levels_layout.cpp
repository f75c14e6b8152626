// TFrmDiZoduv: the "&Clasificación" page — the tree code and combo, the node identifier,
// the tree view and the seven level codes.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "module/data/dtm_di_zoduv.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_controls.h"
#include "module/ui/frm_di_zoduv_exit_edit.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/z_nivel.h"

namespace zd::module::ui {

using namespace controls;

// Builds the classification page: a row with the tree code, its combo and the node identifier,
// above a frame holding the tree view and the level codes. The edit and the combo are bound to the
// same cod_arbo field, so either one sets the tree. The page starts without a parent and passes to
// the tab widget that takes it in, while its controls belong to the page or to the frame.
void TFrmDiZoduv::buildLevelsPage() {
    TbSNiveles = new QWidget();
    auto* page = new QVBoxLayout(TbSNiveles);
    page->setContentsMargins(4, 4, 4, 4);

    auto* treeRow = new QHBoxLayout();
    QLabel* treeLabel = label(" Arbol", TbSNiveles);
    auto* arbo = new ExitCheckedEdit(TbSNiveles);
    arbo->setDataSource(&dtsFrm);
    arbo->setDataField("cod_arbo");
    arbo->setFixedWidth(64);
    // Hands back the result of dblcArbolClick: true for an empty or listed code, false otherwise.
    arbo->exitCheck = [this] { return dblcArbolClick(); };
    DBEArbo = arbo;
    treeLabel->setBuddy(DBEArbo);
    DBCCBArbol = new suite::TDBCmbCodigoBox(TbSNiveles);
    DBCCBArbol->setDataSource(&dtsFrm);
    DBCCBArbol->setDataField("cod_arbo");
    DBCCBArbol->setFixedWidth(303);
    DBdtrmt_nive = shownEdit(dtsFrm, "rmt_nive", TbSNiveles, 80);
    ZNivel1 = new suite::TZNivel(TbSNiveles);
    ZNivel1->setVisible(false);
    ZNivel1->DataBaseName = &DCOMCnction;
    // Only a starting value, since ZNivel1Click sets it again before each run.
    ZNivel1->NivelCaptura = 0;
    ZNivel1->OnDemand = false;
    ZNivel1->Arbol = &trees_;
    ZNivel1->OnClick = [this](QObject&) { ZNivel1Click(); };
    treeRow->addWidget(treeLabel);
    treeRow->addWidget(DBEArbo);
    treeRow->addWidget(DBCCBArbol);
    treeRow->addSpacing(12);
    treeRow->addWidget(label("Identificador", TbSNiveles));
    treeRow->addWidget(DBdtrmt_nive);
    treeRow->addStretch(1);
    page->addLayout(treeRow);

    Bevel10 = new QFrame(TbSNiveles);
    Bevel10->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel10->setMinimumSize(589, 201);
    auto* framed = new QVBoxLayout(Bevel10);
    VirtualStringTree1View = new suite::LevelTreeView(Bevel10);
    // The view draws the form's VirtualStringTree1, and the handlers ask that object, not the
    // view, for the focused node.
    VirtualStringTree1View->setTree(&VirtualStringTree1);
    VirtualStringTree1View->setMinimumSize(568, 148);
    VirtualStringTree1View->setColumnCount(1);
    VirtualStringTree1View->setColumnWidth(0, 500);
    VirtualStringTree1View->header()->setFont(QFont(QStringLiteral("Tahoma")));
    framed->addWidget(VirtualStringTree1View, 1);

    auto* levels = new QGridLayout();
    // Array slots count from 0 but fields and captions from 1: slot 0 is bound to cod_niv1,
    // captioned "Nivel 1" and placed in column 0.
    for (int i = 0; i < static_cast<int>(DBEcod_niv.size()); ++i) {
        const std::string n = std::to_string(i + 1);
        levels->addWidget(new QLabel(QStringLiteral("Nivel %1").arg(i + 1), Bevel10), 0, i);
        widgets::DBEdit* level = shownEdit(dtsFrm, ("cod_niv" + n).c_str(), Bevel10);
        level->setColor(palette().color(QPalette::Button));
        levels->addWidget(level, 1, i);
        DBEcod_niv[i] = level;
    }
    framed->addLayout(levels);
    page->addWidget(Bevel10, 1);
}

}  // namespace zd::module::ui

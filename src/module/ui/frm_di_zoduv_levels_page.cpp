// TFrmDiZoduv: the "&Clasificación" page — the tree code and combo, the node identifier,
// the tree view and the seven level codes — with its handlers, and the tree following the
// header (a changed tree reloads the view, a changed node positions it). The level codes are
// shown as stored: the database keeps them true when the header is saved.
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdint>

#include "module/data/data_module_core.h"
#include "module/ui/exit_checked_edit.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_di_zoduv_builders.h"
#include "platform/core/text.h"
#include "platform/widgets/db_edit.h"
#include "suite/services/dialogs.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/session.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/z_nivel.h"

namespace zd::module::ui {

using namespace controls;

namespace {
// Keeps the level tree in step with the header record, and lets the user choose the header's tree
// and node. Every header field change passes through dtsFrmDataChange to followTreeChange, where
// COD_ARBO reloads the tree and RMT_NIVE positions it. In the other direction, a double-click in
// the tree or a choice in the ZNivel1 dialog writes RMT_NIVE back into the header. The handlers
// share trees_, whose list of trees has a single current record that several of them move.
const char* const kApplication = "BI";

std::int16_t currentCompany() {
    return static_cast<std::int16_t>(DataModuleCore::companyCode());
}
}  // namespace

// Clears before filling, so a second call does not duplicate the entries. The list is left
// standing at its end, which is one reason ZNivel1Click locates its tree again before reading from
// it.
void TFrmDiZoduv::CargarComboArboles() {
    DBCCBArbol->clearItems();
    db::ClientDataSet& list = trees_.trees();
    for (list.first(); !list.eof(); list.next())
        DBCCBArbol->addItem(list.fieldValue("NOM_ARBO").asString(),
                            list.fieldValue("COD_ARBO").asString());
}

void TFrmDiZoduv::dtsFrmDataChange(db::Field* field) {
    TfrmFormaMaestro::dtsFrmDataChange(field);
    const db::DataSet* header = dtsFrm.dataSet();
    // A null field, or a header that is missing or closed, changes nothing in the tree.
    if (field && header && header->active()) followTreeChange(*field);
}

void TFrmDiZoduv::followTreeChange(const db::Field& field) {
    db::DataSet& header = dataModule_.QryDiZoduv;
    const Value tree = header.fieldValue("COD_ARBO");
    if (sameText(field.name(), "COD_ARBO")) {
        // The double-click handler goes along with each load and each positioning call, so
        // whichever of them is given the tree has it at hand.
        trees_.CargarArbol(
            0, DCOMCnction, VirtualStringTree1, currentCompany(),
            static_cast<int>(tree.asInteger()), [this] { VirtualStringTree1DblClick(); },
            kApplication);
    } else if (sameText(field.name(), "RMT_NIVE") && !field.isNull() && !tree.isNull()) {
        // The data module's copy of the tree code is refreshed here, on a node change, and not in
        // the COD_ARBO branch above.
        if (dataModule_.gIntCod_arbo != tree.asInteger())
            dataModule_.gIntCod_arbo = static_cast<int>(tree.asInteger());
        // The view is positioned only while the header is being browsed. During an edit it stays
        // where the user left it, for instance after a double-click has just written RMT_NIVE.
        if (currentCompany() != 0 && !header.isEditing())
            trees_.UbicarNodo(
                DCOMCnction, VirtualStringTree1, currentCompany(),
                static_cast<int>(tree.asInteger()), [this] { VirtualStringTree1DblClick(); },
                static_cast<std::int32_t>(field.asInteger()), kApplication);
    }
}

void TFrmDiZoduv::VirtualStringTree1DblClick() {
    const suite::LevelTree::Node* node = VirtualStringTree1.focusedNode();
    db::DataSet& header = dataModule_.QryDiZoduv;
    // Outside an edit a double-click is ignored, so browsing the tree cannot change the record.
    if (node && header.isEditing()) header.setFieldValue("RMT_NIVE", Value(node->id));
}

// Exit check of the tree code box: true lets the focus go, false reports a bad code. Blank text
// passes, since a header may have no tree yet. A code passes only if it is a number and the open
// list contains it, and finding it also moves the list to that tree.
bool TFrmDiZoduv::dblcArbolClick() {
    const std::string typed = trim(DBEArbo->text().toStdString());
    if (typed.empty()) return true;
    const std::optional<std::int64_t> code = tryTextToInt(typed);
    db::ClientDataSet& list = trees_.trees();
    if (code && list.active() && list.locate("COD_ARBO", {Value(*code)})) return true;
    // Told and refocused once the change of focus under way has ended: no modal box runs
    // inside it.
    QTimer::singleShot(0, DBEArbo, [edit = DBEArbo] {
        suite::dialogs().message("Código de Arbol no válido");
        edit->setFocus(Qt::OtherFocusReason);
    });
    // Returned before the message shows, because the timer runs its callback only once control is
    // back in the event loop. With the edit as the timer's context, the callback is dropped if the
    // edit is destroyed first.
    return false;
}

void TFrmDiZoduv::ZNivel1Click() {
    db::DataSet& header = dataModule_.QryDiZoduv;
    const Value tree = header.fieldValue("cod_arbo");
    if (tree.isNull()) {
        suite::dialogs().message("Código de Arbol no puede ser nulo!!!");
        return;
    }
    // The capture settings are those of the header's tree, not of whichever tree the list
    // happened to stand on.
    db::ClientDataSet& list = trees_.trees();
    if (list.active()) list.locate("COD_ARBO", {tree});
    // Despite its name the flag is true when CAP_FIJA is "N". With "N" and CAN_NOVE 3,
    // NivelCaptura becomes 3; with another value, or a closed or empty list, it becomes 1.
    const bool fixedCapture =
        list.active() && !list.isEmpty() && trim(list.fieldValue("CAP_FIJA").asString()) == "N";
    ZNivel1->NivelCaptura =
        fixedCapture ? static_cast<int>(list.fieldValue("CAN_NOVE").asInteger()) : 1;
    ZNivel1->EjecutarFrmNiveles(static_cast<int>(header.fieldValue("COD_EMPR").asInteger()),
                                static_cast<int>(tree.asInteger()), kApplication);
    // The choice is stored only when a level was picked and gpStPerMod is "S". The header goes
    // into edit first, so this works from browsing too, unlike the double-click.
    if (ZNivel1->nivelEscogido() && suite::gpStPerMod == "S") {
        header.edit();
        header.setFieldValue("Rmt_Nive", Value(ZNivel1->nodoEscogido()));
    }
}

void TFrmDiZoduv::TbSNivelesEnter() {
    VirtualStringTree1View->setFocus(Qt::OtherFocusReason);
}

void TFrmDiZoduv::buildLevelsPage() {
    // Created without a parent; buildControls hands it to PageControl2 with addTab, which takes
    // ownership.
    TbSNiveles = new QWidget();
    auto* page = new QVBoxLayout(TbSNiveles);
    page->setContentsMargins(4, 4, 4, 4);

    auto* treeRow = new QHBoxLayout();
    auto* arbo = new ExitCheckedEdit(TbSNiveles);
    arbo->setDataSource(&dtsFrm);
    arbo->setDataField("cod_arbo");
    arbo->setFixedWidth(64);
    // The check is set through the local pointer, which has the ExitCheckedEdit type, before the
    // box is stored in DBEArbo.
    arbo->exitCheck = [this] { return dblcArbolClick(); };
    DBEArbo = arbo;
    QLabel* treeLabel = labelFor("LblArbo", " Arbol", DBEArbo, TbSNiveles);
    DBCCBArbol = new suite::TDBCmbCodigoBox(TbSNiveles);
    DBCCBArbol->setDataSource(&dtsFrm);
    DBCCBArbol->setDataField("cod_arbo");
    DBCCBArbol->setFixedWidth(303);
    DBdtrmt_nive = shownEdit(dtsFrm, "rmt_nive", TbSNiveles, 80);
    ZNivel1 = new suite::TZNivel(TbSNiveles);
    ZNivel1->setVisible(false);
    ZNivel1->DataBaseName = &DCOMCnction;
    ZNivel1->NivelCaptura = 0;
    ZNivel1->OnDemand = false;
    ZNivel1->Arbol = &trees_;
    ZNivel1->OnClick = [this](QObject&) { ZNivel1Click(); };
    treeRow->addWidget(treeLabel);
    treeRow->addWidget(DBEArbo);
    treeRow->addWidget(DBCCBArbol);
    treeRow->addSpacing(12);
    treeRow->addWidget(labelFor("LblRmtNive", "Identificador", DBdtrmt_nive, TbSNiveles));
    treeRow->addWidget(DBdtrmt_nive);
    treeRow->addStretch(1);
    page->addLayout(treeRow);

    Bevel10 = new QFrame(TbSNiveles);
    Bevel10->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel10->setMinimumSize(589, 201);
    auto* framed = new QVBoxLayout(Bevel10);
    VirtualStringTree1View = new suite::LevelTreeView(Bevel10);
    // VirtualStringTree1 holds the nodes and this widget only displays them, so the handlers load
    // and position the tree itself.
    VirtualStringTree1View->setTree(&VirtualStringTree1);
    VirtualStringTree1View->setMinimumSize(568, 148);
    VirtualStringTree1View->setColumnCount(1);
    VirtualStringTree1View->setColumnWidth(0, 500);
    VirtualStringTree1View->header()->setFont(QFont(QStringLiteral("Tahoma")));
    framed->addWidget(VirtualStringTree1View, 1);

    auto* levels = new QGridLayout();
    levels->setVerticalSpacing(1);
    // Index and field number differ by one: i = 0 shows cod_niv1 in grid column 0, caption in row
    // 0 and box in row 1. Each box is kept in DBEcod_niv, which nameControls reads later.
    for (int i = 0; i < static_cast<int>(DBEcod_niv.size()); ++i) {
        const std::string n = std::to_string(i + 1);
        widgets::DBEdit* level = shownEdit(dtsFrm, ("cod_niv" + n).c_str(), Bevel10);
        level->setColor(palette().color(QPalette::Button));
        levels->addWidget(labelFor(("LblNiv" + n).c_str(), ("Nivel " + n).c_str(), level, Bevel10),
                          0, i, Qt::AlignLeft | Qt::AlignBottom);
        levels->addWidget(level, 1, i);
        DBEcod_niv[i] = level;
    }
    framed->addLayout(levels);
    page->addWidget(Bevel10, 1);
}

}  // namespace zd::module::ui

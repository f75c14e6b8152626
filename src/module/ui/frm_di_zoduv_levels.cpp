// TFrmDiZoduv: the levels page's handlers and the form's reactions to tree and node changes.
#include <QTimer>
#include <cstdint>

#include "module/data/dtm_di_zoduv.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/core/text.h"
#include "platform/widgets/db_edit.h"
#include "suite/services/dialogs.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/session.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/z_nivel.h"

namespace zd::module::ui {

namespace {
// Keeps the header's tree code and node in step with the tree view. A change of COD_ARBO reloads
// the view and a change of RMT_NIVE positions it, while a double click or a choice made through
// ZNivel1 writes a node back into RMT_NIVE. The list behind trees_ feeds the combo, checks a typed
// code and supplies the capture settings, so its current row moves as these run.
const char* const kApplication = "BI";

// The cast narrows to 16 bits, so a company code must not exceed 32767 to arrive unchanged.
std::int16_t currentCompany() {
    return static_cast<std::int16_t>(TDtmDiZoduv::companyCode());
}
}  // namespace

// Leaves the list past its last row, so later users must locate their tree first.
void TFrmDiZoduv::CargarComboArboles() {
    DBCCBArbol->clearItems();
    db::ClientDataSet& list = trees_.trees();
    for (list.first(); !list.eof(); list.next())
        DBCCBArbol->addItem(list.fieldValue("NOM_ARBO").asString(),
                            list.fieldValue("COD_ARBO").asString());
}

void TFrmDiZoduv::followTreeChange(const db::Field& field) {
    db::DataSet& header = dataModule_.QryDiZoduv;
    const Value tree = header.fieldValue("COD_ARBO");
    if (sameText(field.name(), "COD_ARBO")) {
        trees_.CargarArbol(
            0, DCOMCnction, VirtualStringTree1, currentCompany(),
            static_cast<int>(tree.asInteger()), [this] { VirtualStringTree1DblClick(); },
            kApplication);
    } else if (sameText(field.name(), "RMT_NIVE") && !field.isNull() && !tree.isNull()) {
        if (dataModule_.gIntCod_arbo != tree.asInteger())
            dataModule_.gIntCod_arbo = static_cast<int>(tree.asInteger());
        // No repositioning while the header is being edited: a double click writes RMT_NIVE in
        // that state, and its node is already the focused one.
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
    if (node && header.isEditing()) header.setFieldValue("RMT_NIVE", Value(node->id));
}

// Returns true to accept the code. Empty text passes, " 12 " passes if 12 is in the list, and
// "abc" fails because it gives no number. With the list closed, any non-empty code is refused.
bool TFrmDiZoduv::dblcArbolClick() {
    const std::string typed = trim(DBEArbo->text().toStdString());
    if (typed.empty()) return true;
    const std::optional<std::int64_t> code = tryTextToInt(typed);
    db::ClientDataSet& list = trees_.trees();
    if (code && list.active() && list.locate("COD_ARBO", {Value(*code)})) return true;
    // Told and refocused once the change of focus under way has ended: no modal box runs
    // inside it.
    QTimer::singleShot(0, DBEArbo, [edit = DBEArbo] {
        // The edit is also the timer's context object, so Qt drops this call if the edit is
        // destroyed before it fires.
        suite::dialogs().message("Código de Arbol no válido");
        edit->setFocus(Qt::OtherFocusReason);
    });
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
    const bool fixedCapture =
        list.active() && !list.isEmpty() && trim(list.fieldValue("CAP_FIJA").asString()) == "N";
    ZNivel1->NivelCaptura =
        fixedCapture ? static_cast<int>(list.fieldValue("CAN_NOVE").asInteger()) : 1;
    ZNivel1->EjecutarFrmNiveles(static_cast<int>(header.fieldValue("COD_EMPR").asInteger()),
                                static_cast<int>(tree.asInteger()), kApplication);
    if (ZNivel1->nivelEscogido() && suite::gpStPerMod == "S") {
        // The header is put into edit mode before the assignment, so the choice can be stored from
        // browse mode too.
        header.edit();
        header.setFieldValue("Rmt_Nive", Value(ZNivel1->nodoEscogido()));
    }
}

void TFrmDiZoduv::TbSNivelesEnter() {
    VirtualStringTree1View->setFocus(Qt::OtherFocusReason);
}

}  // namespace zd::module::ui

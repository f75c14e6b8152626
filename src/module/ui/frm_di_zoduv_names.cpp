// TFrmDiZoduv: the layout names of the frame's controls, as their objectName, and their
// captions or hints as their accessible names.
#include <string>

#include <QFrame>
#include <QLabel>
#include <QTabWidget>

#include "module/ui/frm_di_zoduv.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/db_check_box.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/db_radio_group.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_nivel.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {

// Gives the form's controls the names of their layout, so that they can be found by objectName and
// announced by their accessible names. It reads pointers that the page builders fill, which is why
// buildControls calls it last. A control added to one of those pages needs its own line here,
// while the search box and its label are named in buildTeacherSearch.
void TFrmDiZoduv::nameControls() {
    ZD_NAME_CONTROL(Panel1);
    ZD_NAME_CONTROL(DBENroCont);
    ZD_NAME_CONTROL(ZNtsCodEmpl);
    ZD_NAME_CONTROL(DBECodEmpl);
    ZD_NAME_CONTROL(DBEDtfNmbDocente);
    ZD_NAME_CONTROL(DBEDtfApeDocente);
    ZD_NAME_CONTROL(DBEDtfCodInte);
    ZD_NAME_CONTROL(ZPFBiEmple);
    // The outer page control comes with its two pages, TabSheet3 and TbSNiveles; PageControl1
    // below is the one nested inside TabSheet3, with TabSheet1, TabSheet2 and ts1.
    ZD_NAME_CONTROL(PageControl2);
    ZD_NAME_CONTROL(TabSheet3);
    ZD_NAME_CONTROL(TbSNiveles);
    ZD_NAME_CONTROL(PageControl1);
    ZD_NAME_CONTROL(TabSheet1);
    ZD_NAME_CONTROL(TabSheet2);
    ZD_NAME_CONTROL(ts1);
    ZD_NAME_CONTROL(LblCodCado);
    ZD_NAME_CONTROL(LblCodTnom);
    ZD_NAME_CONTROL(LblCodCcos);
    ZD_NAME_CONTROL(LblCodEmpl);
    ZD_NAME_CONTROL(LblCodCarg);
    ZD_NAME_CONTROL(LblNroCont);
    ZD_NAME_CONTROL(Lbl4);
    ZD_NAME_CONTROL(Lbl5);
    ZD_NAME_CONTROL(Lbl6);
    ZD_NAME_CONTROL(DBEFecRein);
    ZD_NAME_CONTROL(DBEPerAcad);
    ZD_NAME_CONTROL(DBEFecVenc);
    ZD_NAME_CONTROL(DBECodCado);
    ZD_NAME_CONTROL(DBEDtfNmbCategoria);
    ZD_NAME_CONTROL(DBEHorSema);
    ZD_NAME_CONTROL(DBESueBasi);
    ZD_NAME_CONTROL(ZsFecRein);
    ZD_NAME_CONTROL(ZsFecVenc);
    ZD_NAME_CONTROL(ZPFNmDcado);
    ZD_NAME_CONTROL(DBRGrpIndActi);
    ZD_NAME_CONTROL(DBCheckLiqNove);
    ZD_NAME_CONTROL(DBEdit3);
    ZD_NAME_CONTROL(DBEdit1);
    ZD_NAME_CONTROL(DBEdit2);
    ZD_NAME_CONTROL(DBECodCarg);
    ZD_NAME_CONTROL(DBEDtfNmbCargo);
    ZD_NAME_CONTROL(ZPFBiCargo);
    ZD_NAME_CONTROL(DBECodTnom);
    ZD_NAME_CONTROL(DBEDtfNmbClaseNomina);
    ZD_NAME_CONTROL(ZPFNmTnomi);
    ZD_NAME_CONTROL(DBECodCcos);
    ZD_NAME_CONTROL(DBEDtfNmbCCosto);
    ZD_NAME_CONTROL(ZPFGnCcost);
    ZD_NAME_CONTROL(DBEdit4);
    ZD_NAME_CONTROL(DBEdit9);
    ZD_NAME_CONTROL(DBEdit5);
    ZD_NAME_CONTROL(DBEdit7);
    ZD_NAME_CONTROL(DBEdit6);
    ZD_NAME_CONTROL(DBEdit8);
    ZD_NAME_CONTROL(ZPFCentro);
    ZD_NAME_CONTROL(ZPFArea);
    ZD_NAME_CONTROL(ZPFDepartamento);
    // From here come the controls made by buildLinesArea, in the lower part of TabSheet3.
    ZD_NAME_CONTROL(Panel6);
    ZD_NAME_CONTROL(DBGNmDdhod);
    ZD_NAME_CONTROL(ZbeNmDdhod);
    ZD_NAME_CONTROL(ZNNmDdhod);
    ZD_NAME_CONTROL(lblRegistros);
    // The line buttons from here to ZsFecCarg are invisible, yet they are named like the rest.
    ZD_NAME_CONTROL(ZPFNmDasig);
    ZD_NAME_CONTROL(ZPFCodCohe);
    ZD_NAME_CONTROL(ZPFCodCcos);
    ZD_NAME_CONTROL(ZPFCodCogn);
    ZD_NAME_CONTROL(ZsHHinDiur);
    ZD_NAME_CONTROL(ZsHHfiDiur);
    ZD_NAME_CONTROL(ZsHHinNoct);
    ZD_NAME_CONTROL(ZsHHfiNoct);
    ZD_NAME_CONTROL(ZsFecInic);
    ZD_NAME_CONTROL(ZsFecFina);
    ZD_NAME_CONTROL(ZsFecCarg);
    // The controls of the levels page begin here; ZNivel1 among them is hidden as well.
    ZD_NAME_CONTROL(DBEArbo);
    ZD_NAME_CONTROL(DBCCBArbol);
    ZD_NAME_CONTROL(DBdtrmt_nive);
    ZD_NAME_CONTROL(ZNivel1);
    ZD_NAME_CONTROL(Bevel10);
    // Named by hand because the member carries a "View" suffix: VirtualStringTree1 itself is the
    // tree object the view displays, not a widget.
    widgets::nameControl(VirtualStringTree1View, "VirtualStringTree1");  // the layout's tree
    // Names count from 1 while the array counts from 0, so DBEcod_niv[0] is named "DBEcod_niv1",
    // matching its field cod_niv1.
    for (std::size_t level = 0; level < DBEcod_niv.size(); ++level)
        widgets::nameControl(DBEcod_niv[level], ("DBEcod_niv" + std::to_string(level + 1)).c_str());
}

}  // namespace zd::module::ui

// TFrmDiZoduv: creation and company change.
#include "module/ui/frm_di_zoduv.h"

#include <any>
#include <cstdint>

#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "module/ui/clerk_tools.h"
#include "module/ui/close_question.h"
#include "module/ui/company_programs.h"
#include "module/ui/customer_check.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/layout_scale.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/session.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_info_ayuda.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_notas.h"

namespace zd::module::ui {

TFrmDiZoduv::TFrmDiZoduv(TDtmDiZoduv& dataModule, suite::TDtmGnArbol& trees, QWidget* parent)
    : TfrmFormaMaestro(parent),
      DtsNmDdhod(&partOf<DataModuleCore>(dataModule).QryNmDdhod),
      composition_(dataModule),
      dataModule_(partOf<DataModuleCore>(dataModule)),
      trees_(trees) {
    buildControls();
    attachClerkTools(*this, dataModule_, partOf<HeaderRules>(dataModule),
                     partOf<LineRules>(dataModule));
    attachCloseQuestion(*this, dataModule_);
    buildTeacherSearch();
    bindKeyboard();
    widgets::scaleToFont(*this);  // the layout's pixels grow with the desktop's font
    DtsNmDdhod.onDataChange = [this](db::DataSource&, db::Field* field) {
        DtsNmDdhodDataChange(field);
    };
    dtsFrmStateChange();
    MainFormLink link;
    link.DCOMCnction = &DCOMCnction;
    link.generalQuery = &QryGeneral;
    link.CdsGnEmpre = &CdsGnEmpre;
    link.ZbeNmDdhod = ZbeNmDdhod;
    link.VirtualStringTree1 = &VirtualStringTree1;
    link.VirtualStringTree1DblClick = [this] { VirtualStringTree1DblClick(); };
    link.recordViewVisible = [this] { return recordViewVisible(); };
    link.focusTeacherBox = [this] { DBECodEmpl->setFocus(); };
    linkToForm(composition_, link);
    // The headers' totalling rule follows the company's flag "Z0000072": it is read before
    // the company's headers are first computed, and again when they open for another one.
    // The hook ends with the form (also one whose construction fails).
    totallingFlagHook_.emplace(dataModule_.QryDiZoduv.beforeOpen,
                               [this](db::DataSet&) { readTotallingFlag(); });
    try {
        FormCreate();
        nameForAccess();  // reads the fields' required flags: the header is bound now
    } catch (...) {
        // No destructor runs for a form whose construction failed: undo what it would.
        linkToForm(composition_, {});
        throw;
    }
}

TFrmDiZoduv::~TFrmDiZoduv() {
    // The data module outlives the form and must not reach it afterwards (the totalling
    // flag's hook ends with the members).
    linkToForm(composition_, {});
}

void TFrmDiZoduv::FormCreate() {
    dtsFrm.setDataSet(&dataModule_.QryDiZoduv);
    DBQbe1->SetDataset(&dataModule_.QryDiZoduv);
    suite::gStNombProg = "ZDiZoduv";
    ZbeNmDdhod->SetDataset(&dataModule_.QryNmDdhod);
    ZbeNmDdhod->Tag = 1;
    ZbeNmDdhod->Inicializar(true);

    TfrmFormaMaestro::FormCreate();
    companyContext();

    ZNtsCodEmpl->Usuario = DataModuleCore::CodiUsua();
    NotasTarsel->Usuario = DataModuleCore::CodiUsua();  // the form's notes carry their author too
    const bool readOnlyLines = isReadOnlyLinesCustomer(dataModule_);
    DBGNmDdhod->setReadOnly(readOnlyLines);
    ZNNmDdhod->setEnabled(!readOnlyLines);
    readTotallingFlag();  // already read when the headers opened
    TwAsignarRptPreview({std::any(&composition_)});
}

void TFrmDiZoduv::readTotallingFlag() {
    const int company = DataModuleCore::companyCode();
    if (company == totallingFlagCompany_) return;
    dataModule_.gStValEan = dataModule_.VerVexoFlag("Z0000072");
    totallingFlagCompany_ = company;
}

void TFrmDiZoduv::cmbEmpresaChange() {
    // The base class handles the change first, because companyContext works from the current
    // company's code.
    TfrmFormaMaestro::cmbEmpresaChange();
    companyContext();
}

void TFrmDiZoduv::companyContext() {
    ZInfoAyuda1->AsignarEventosMouseDown(fieldHelpLabels(), BuscarPathProgramaArreglo(DCOMCnction));
    ZInfoAyuda1->CrearLlavesInformacion("cod_empl", "COD_EMPL", LblCodEmpl);
    ZInfoAyuda1->CrearLlavesInformacion("cod_carg", "COD_CARG", LblCodCarg);
    ZInfoAyuda1->CrearLlavesInformacion("cod_tnom", "COD_TNOM", LblCodTnom);
    ZInfoAyuda1->CrearLlavesInformacion("cod_ccos", "COD_CCOS", LblCodCcos);
    ZInfoAyuda1->CrearLlavesInformacion("cod_empl", "COD_EMPL", LblNroCont);
    ZInfoAyuda1->CrearLlavesInformacion("COD_CENT", "COD_CENT", Lbl4);
    ZInfoAyuda1->CrearLlavesInformacion("COD_AREA", "COD_AREA", Lbl5);
    ZInfoAyuda1->CrearLlavesInformacion("COD_DPTO;COD_AREA", "COD_DPTO;COD_AREA", Lbl6);
    dataModule_.gIntCod_arbo = 0;
    trees_.AbrirArbol(DCOMCnction, static_cast<std::int16_t>(DataModuleCore::companyCode()), "BI");
    CargarComboArboles();
}

std::vector<QLabel*> TFrmDiZoduv::fieldHelpLabels() const {
    // Counting from 0, LblCodCado pairs with "ZNmDcado", LblNroCont at 5 with "ZNmContr" and Lbl6
    // at 8 with "ZNmDptdo". A label added or moved here needs the same change in
    // fieldHelpPrograms.
    return {LblCodCado, LblCodTnom, LblCodCcos, LblCodEmpl, LblCodCarg,
            LblNroCont, Lbl4,       Lbl5,       Lbl6};
}

}  // namespace zd::module::ui

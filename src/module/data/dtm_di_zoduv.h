#pragma once
// `TDtmDiZoduv`: the module's data module. It owns every dataset and every business rule;
// the forms only trigger them. Rules reach the user through suite::dialogs() and the main
// form through `form` (MainFormLink).
//
// Every dataset is a remote client dataset with Company 0 and SAuditFields false whose
// remote server is the main form's connection DCOMCnction (linked by linkToForm). The
// application server behind DCOMCnction is looked up at each request, so the datasets may
// be linked before the master form connects.
//
// Errors are zd::Error with Spanish messages; nothing here catches them unless it says so.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "module/data/form_connection.h"
#include "module/data/main_form_link.h"
#include "module/data/single_value_lookup.h"
#include "module/sync/contract_sync.h"
#include "module/sync/docente.h"
#include "platform/core/value.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "suite/services/gn_arbol.h"

namespace zd::module {

class TDtmDiZoduv {
public:
    TDtmDiZoduv();  // builds the datasets and their fields, binds the events, runs DataModuleCreate
    TDtmDiZoduv(const TDtmDiZoduv&) = delete;
    TDtmDiZoduv& operator=(const TDtmDiZoduv&) = delete;

    // Header and lines.
    db::ClientDataSet QryDiZoduv{"QryDiZoduv"};
    db::ClientDataSet QryNmDdhod{"QryNmDdhod"};
    // The seventeen auxiliary datasets with fixed texts, and QryTemporal.
    db::ClientDataSet QryBiEmple{"QryBiEmple"}, QryNmContr{"QryNmContr"},
        QryMaxNmContr{"QryMaxNmContr"}, QryBiCargo{"QryBiCargo"}, QryGnCcost{"QryGnCcost"},
        QryNmTnomi{"QryNmTnomi"}, QryNmDcado{"QryNmDcado"}, QryNmDrdoc{"QryNmDrdoc"},
        QryNmDasig{"QryNmDasig"}, QryNmConce{"QryNmConce"}, QrySumHorSema{"QrySumHorSema"},
        QryMaxFecFina{"QryMaxFecFina"}, QryMaxHorCont{"QryMaxHorCont"},
        QryActNmContr{"QryActNmContr"}, QryDeleteNmDdhod{"QryDeleteNmDdhod"},
        QryGnEmpre{"QryGnEmpre"}, QryGnVexof{"QryGnVexof"}, QryTemporal{"QryTemporal"};
    db::DataSource DtsDiZoduv{&QryDiZoduv};
    db::DataSource DtsArboles{};

    // Every dataset above, in declaration order.
    std::vector<db::ClientDataSet*> dataSets();

    // Links every dataset to the form's connection and keeps the form link. The
    // SDCOMConnection may still be unconnected: each request reaches whatever server it
    // holds at that moment (a request while it has none is a Spanish error). The pointers of
    // the link must outlive the data module's use of them.
    void linkToForm(const MainFormLink& link);
    MainFormLink form;

    // State set at start-up.
    std::string gStSqlNmDdhod;  // the line query text as loaded
    std::string gStValEan;      // value of the flag "Z0000072" ("0" when it has no row)
    int gIntCod_arbo = 0;

    // Binds the header's after-scroll event and saves the line query text. Opens nothing.
    void DataModuleCreate();
    // After-scroll of the header dataset: re-reads the contract, reopens the header's lines
    // and positions the level tree.
    void QryDiZoduvAfterScroll(db::DataSet& dataSet);

    // Current company code (the application object's tag).
    static int companyCode();
    static std::string CodiUsua();
    static std::string NomrProg();

    // Single-value lookup: SELECT columns FROM table WHERE keys, restricted to the company,
    // on the general query dataset; the first column of the first row or null. The row stays
    // readable on form.generalQuery until the next lookup. Composition as in
    // single_value_lookup.h; its errors, a date text that does not convert, a missing
    // general query and every server error are raised (the general query is then closed).
    Value ConsultarValor(const std::string& columns, const std::string& table,
                         const std::vector<std::string>& keyFields,
                         const std::vector<std::string>& keyValues);
    // The SQL text and date parameters a lookup would send (what ConsultarValor runs).
    using ComposedLookup = module::ComposedLookup;  // parameter i+1 carries dateTexts[i]
    ComposedLookup composeLookup(const std::string& columns, const std::string& table,
                                 const std::vector<std::string>& keyFields,
                                 const std::vector<std::string>& keyValues) const;
    static bool EsFecha(const Value& value);
    // Reads one feature flag of the current company; "0" when it has no row, else VAL_VARI
    // trimmed. Any failure is raised as "Error leyendo VEXOFLAG '<code>': <message>" (inner
    // quotes of the code doubled), leaving QryGnVexof as the failure left it.
    std::string VerVexoFlag(const std::string& code);

    // Schedule header rules (module/header).
    void defineHeaderFields();
    void bindHeaderEvents();
    void bindHeaderChecks();
    void QryDiZoduvNewRecord(db::DataSet& header);
    void QryDiZoduvCalcFields(db::DataSet& header);
    void QryDiZoduvCOD_EMPLValidate(db::Field& field);
    void QryDiZoduvCOD_CARGValidate(db::Field& field);
    void QryDiZoduvCOD_CCOSValidate(db::Field& field);
    void QryDiZoduvCOD_TNOMValidate(db::Field& field);
    void QryDiZoduvCOD_CADOValidate(db::Field& field);
    void QryDiZoduvFEC_REINValidate(db::Field& field);
    void QryDiZoduvFEC_VENCValidate(db::Field& field);
    void QryDiZoduvCOD_ARBOValidate(db::Field& field);
    void QryDiZoduvAfterEdit(db::DataSet& header);
    void QryDiZoduvAfterInsert(db::DataSet& header);
    void QryDiZoduvBeforePost(db::DataSet& header);
    void QryDiZoduvAfterPost(db::DataSet& header);
    void QryDiZoduvAfterCancel(db::DataSet& header);
    void QryDiZoduvAfterClose(db::DataSet& header);
    void QryDiZoduvAfterOpen(db::DataSet& header);
    void QryDiZoduvBeforeDelete(db::DataSet& header);
    void QryDiZoduvAfterDelete(db::DataSet& header);
    void QryDiZoduvDeleteError(db::DataSet& header);
    static bool CampoVacio(const db::Field& field);

    // Academic-system synchronisation of a header save (module/header/header_sync.cpp).
    // Reads the company's academic web-service configuration (GN_WEBSE, TIP_SERV "D"), trimmed;
    // false (and empty texts) when there is none or it cannot be read.
    bool LeerWSDocentes(std::string& url, std::string& service, std::string& credential);
    std::string ArmarXmlContrato();
    bool gBoExisteWSDocentes = false;
    std::string gStUrlu, gStServ, gStPeur;
    TDocente gEsDocente;
    // The academic-system library's file name (tests name another one).
    std::string academicLibrary_ = kActDocenLibrary;

    // Schedule line rules (module/lines).
    void defineLineFields();
    void bindLineEvents();
    void bindLineChecks();
    void QryNmDdhodBeforeOpen(db::DataSet& lines);
    void QryNmDdhodNewRecord(db::DataSet& lines);
    void QryNmDdhodCalcFields(db::DataSet& lines);
    void QryNmDdhodHIN_DIURGetText(db::Field& field, std::string& text, bool display);
    void QryNmDdhodHFI_DIURGetText(db::Field& field, std::string& text, bool display);
    void QryNmDdhodHIN_NOCTGetText(db::Field& field, std::string& text, bool display);
    void QryNmDdhodHFI_NOCTGetText(db::Field& field, std::string& text, bool display);
    void QryNmDdhodDIA_SEMAGetText(db::Field& field, std::string& text, bool display);
    void QryNmDdhodCOD_FRANGetText(db::Field& field, std::string& text, bool display);
    void QryNmDdhodCOD_FRANSetText(db::Field& field, const std::string& text);
    void QryNmDdhodCOD_COHEValidate(db::Field& field);
    void QryNmDdhodCOD_CCOSValidate(db::Field& field);
    void QryNmDdhodCOD_COGNValidate(db::Field& field);
    void QryNmDdhodCOD_ASIGValidate(db::Field& field);  // exists, bound to no field
    void QryNmDdhodDIA_SEMAValidate(db::Field& field);
    void QryNmDdhodHIN_DIURValidate(db::Field& field);
    void QryNmDdhodHFI_DIURValidate(db::Field& field);
    void QryNmDdhodHIN_NOCTValidate(db::Field& field);
    void QryNmDdhodHFI_NOCTValidate(db::Field& field);
    void QryNmDdhodAfterEdit(db::DataSet& line);
    void QryNmDdhodAfterPost(db::DataSet& line);
    void QryNmDdhodAfterDelete(db::DataSet& line);  // also after a cancelled line
    void ActualizarSueldoBasico();
    static std::string dayName(const std::string& code);  // "1".."7" → "Lunes".."Domingo", else ""

    // Shared by the rules.
    void reConsultar(db::DataSet& dataSet, const std::vector<Value>& values);
    DateTime serverDateTime();  // BuscarFechaServidor
    suite::TDtmGnArbol& treeService();
    void clearLevelTree();

private:
    void checkTeacherCode(db::Field& field, db::ClientDataSet& reference, const std::string& noun);
    void checkLineCode(db::Field& field, db::ClientDataSet& reference, const std::string& noun);
    void sendContractUpdateOnce();
    void requeryContract(db::ClientDataSet& query);
    void updateWeeklyHours(bool zeroWhenNoLines);
    void followLatestLastDate(bool askFirst);
    std::map<std::string, std::string>
        lastSentUpdate_;  // company, address, contract → last message sent
    FormConnection formConnection_;
};

}  // namespace zd::module

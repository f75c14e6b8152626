#pragma once
// `TDtmDiZoduv`: the module's data module. It owns every dataset and every business rule;
// the forms only trigger them. Rules reach the user through suite::dialogs() and the main
// form through `form` (MainFormLink).
//
// Every dataset is a remote client dataset with Company 0 and SAuditFields false whose
// remote server is the main form's connection DCOMCnction (linked by linkToForm).
#include <cstdint>
#include <string>
#include <vector>

#include "module/data/main_form_link.h"
#include "platform/core/value.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"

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

    // Links every dataset to the form's connection and keeps the form link.
    void linkToForm(const MainFormLink& link);
    MainFormLink form;

    // State set at start-up.
    std::string gStSqlNmDdhod;  // the line query text as loaded
    std::string gStValEan;      // value of the flag "Z0000072" ("0" when it has no row)
    int gIntCod_arbo = 0;

    void DataModuleCreate();

    // Current company code (the application object's tag).
    static int companyCode();
    static std::string CodiUsua();
    static std::string NomrProg();

    // Single-value lookup: SELECT columns FROM table WHERE keys, restricted to the company,
    // on the general query dataset; the first column of the first row or null. The row stays
    // readable on form.generalQuery until the next lookup.
    Value ConsultarValor(const std::string& columns, const std::string& table,
                         const std::vector<std::string>& keyFields,
                         const std::vector<std::string>& keyValues);
    // The SQL text and date parameters a lookup would send (what ConsultarValor runs).
    struct ComposedLookup {
        std::string sql;
        std::vector<std::string> dateTexts;  // parameter i+1 carries dateTexts[i]
    };
    ComposedLookup composeLookup(const std::string& columns, const std::string& table,
                                 const std::vector<std::string>& keyFields,
                                 const std::vector<std::string>& keyValues) const;
    static bool EsFecha(const Value& value);
    // Reads one feature flag of the current company; "0" when it has no row.
    std::string VerVexoFlag(const std::string& code);
};

}  // namespace zd::module

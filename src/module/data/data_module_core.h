#pragma once
// `DataModuleCore`: what the schedule header rules and the schedule line rules share — every
// dataset of the data module, the link to the main form and the small services the rules
// call (single-value lookups, feature flags, the server's clock, the level-tree service).
// The rules build on it (module/header/header_rules.h, module/lines/line_rules.h) and
// `TDtmDiZoduv` (module/composition/dtm_di_zoduv.h) composes them; nothing here knows a rule.
//
// Every dataset is a remote client dataset with Company 0 and SAuditFields false whose
// remote server is the main form's connection DCOMCnction (linked by linkDataSetsToForm).
// The application server behind DCOMCnction is looked up at each request, so the datasets
// may be linked before the master form connects.
//
// Errors are zd::Error with Spanish messages; nothing here catches them unless it says so.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "module/data/after_commit.h"
#include "module/data/form_connection.h"
#include "module/data/main_form_link.h"
#include "module/data/single_value_lookup.h"
#include "platform/core/value.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "suite/services/gn_arbol.h"

namespace zd::module {

class DataModuleCore {
public:
    DataModuleCore() = default;
    DataModuleCore(const DataModuleCore&) = delete;
    DataModuleCore& operator=(const DataModuleCore&) = delete;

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
    void linkDataSetsToForm(const MainFormLink& link);
    MainFormLink form;

    // What waits for the commit of the write transaction under way (after_commit.h): the
    // contract updates of header saves made inside it. The rules that open such a
    // transaction run it after their commit and drop it on a rollback.
    AfterCommit afterCommit;

    // State set at start-up.
    std::string gStSqlNmDdhod;  // the line query text as loaded
    std::string gStValEan;      // value of the flag "Z0000072" ("0" when it has no row)
    int gIntCod_arbo = 0;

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
    // ConsultarValor for a name by code in a table the module never changes: within one
    // action (platform/db/action_scope.h) the same lookup is sent once.
    Value ConsultarNombre(const std::string& columns, const std::string& table,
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

    // The suite's ReConsultar: `values` into the parameters in order, then reopened.
    void reConsultar(db::DataSet& dataSet, const std::vector<Value>& values);
    // A lookup by code: whether `reference` has a row for `values` (its parameters in order,
    // as reConsultar takes them; a view, so that a caller's key makes no vector) and, when
    // `column` is given, that row's value of it into *value. Answered by heldLookup when it
    // answers, without opening the set; otherwise the set is opened again (reConsultar) and
    // left on that row.
    bool lookUpReference(db::ClientDataSet& reference, std::span<const Value> values,
                         const char* column = nullptr, Value* value = nullptr);
    // While a batch holds the reference tables' rows (module/lines/batch_references.h): the
    // answer to lookUpReference's question exactly as the set's open would give it (whether
    // it has the row; `column`'s value), or nullopt where the held rows do not answer (another
    // set, company, kind of code or column). Raises what reConsultar raises for values that
    // do not fit the set's parameters.
    struct HeldLookup {
        bool found = false;
        Value value;
    };
    std::function<std::optional<HeldLookup>(const db::ClientDataSet& reference,
                                            std::span<const Value> values, const char* column)>
        heldLookup;
    DateTime serverDateTime();  // BuscarFechaServidor, or the held reading below
    // While set, serverDateTime() answers this reading of the server's clock without a
    // request: a batch stamps all its lines with one reading (module/lines/batch_references.h).
    std::optional<DateTime> heldServerDateTime;
    // The suite's level-tree service; a Spanish error when there is none.
    suite::TDtmGnArbol& treeService();
    // Empties the form's level tree (nothing without a form).
    void clearLevelTree();

protected:
    ~DataModuleCore() = default;  // only as part of the data module

private:
    FormConnection formConnection_;
};

}  // namespace zd::module

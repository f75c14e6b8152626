// TFrmDiZoduv: the lookup buttons — their settings, their queries (rebuilt before each run)
// and their clicks, which run the search dialog.
#include <string>
#include <utility>
#include <vector>

#include "module/data/data_module_core.h"
#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui {
namespace {

// Sets up the lookup buttons so that a click builds a query for the current company and then opens
// the search dialog. Most buttons follow one path: OnClick runs AssignSQL, which fills the
// button's SQL, and EjecutarCaptura then works from it. The teacher button fills its SQL directly
// in its click, and the three integration buttons also need the header in edit. bindLookups must
// run after the buttons exist, as it dereferences them.
StringList lines(std::initializer_list<std::string> items) {
    return StringList(items);
}

// Read from the data module on each call, so a query follows the company in force when the button
// is clicked, not when the form was built.
std::string companyText() {
    return std::to_string(DataModuleCore::companyCode());
}

}  // namespace

// Fixed settings only; the SQL is left to the click. The variable is the column taken from the
// query and the destination is the field of the target that receives it, and the two may differ:
// ZPFCodCohe reads cod_conc and fills COD_COHE.
void TFrmDiZoduv::configureLookup(suite::TZPField& button, std::string caption, StringList titles,
                                  const std::string& variable, const std::string& destination,
                                  db::DataSet& target, int tag) {
    button.Titulo = std::move(caption);
    button.Titulos = std::move(titles);
    button.Variables = lines({variable});
    button.Destino = lines({destination});
    button.DataSet = &target;
    button.DataBaseName = "DBTarsel";
    button.Tag = tag;
    button.Conexion = &DCOMCnction;
}

void TFrmDiZoduv::setCompanyQuery(suite::TZPField& button, const std::string& select,
                                  const std::string& from) {
    // Without the clear, each click would append another SELECT to the previous one.
    button.SQL.clear();
    button.SQL.add(select);
    button.SQL.add(from);
    // For company 12 the last line reads "WHERE COD_EMPR =12".
    button.SQL.add("WHERE COD_EMPR =" + companyText());
}

void TFrmDiZoduv::bindLookups() {
    db::DataSet& header = dataModule_.QryDiZoduv;
    // The trailing underscore keeps this variable from hiding the lines() helper that the calls
    // below use.
    db::DataSet& lines_ = dataModule_.QryNmDdhod;
    // Only this button has tag 1; the others configured here have 0.
    configureLookup(*ZPFBiEmple, " Lista de Docentes",
                    lines({"Docente", "Nombres", "Apellidos", "Cod. Interno"}), "cod_empl",
                    "COD_EMPL", header, 1);
    configureLookup(*ZPFBiCargo, " Lista de Cargos", lines({"Cargo", "Nombre del Cargo"}),
                    "cod_carg", "COD_CARG", header, 0);
    configureLookup(*ZPFNmTnomi, " Lista de Clases de Nómina",
                    lines({"Clase de Nómina", "Nombre de Clase de Nómina"}), "cod_tnom", "COD_TNOM",
                    header, 0);
    configureLookup(*ZPFGnCcost, " Lista de Centros de Costo",
                    lines({"Centro de Costo", "Nombre del Centro de Costo"}), "cod_ccos",
                    "COD_CCOS", header, 0);
    configureLookup(*ZPFNmDcado, " Lista de Categorías",
                    lines({"Código", "Nombre", "Valor", "Pregrado", "Posgrado"}), "COD_CADO",
                    "COD_CADO", header, 0);
    // From here the target is the lines dataset, so the choice lands in the current line and not
    // in the header.
    configureLookup(*ZPFNmDasig, " Lista de Asignaturas",
                    lines({"Asignatura", "Nombre Asignatura"}), "COD_ASIG", "COD_ASIG", lines_, 0);
    configureLookup(*ZPFCodCohe, " Lista de Conceptos para Hora Examen",
                    lines({"Código", "Nombre Concepto Hora Examen"}), "cod_conc", "COD_COHE",
                    lines_, 0);
    configureLookup(*ZPFCodCcos, " Lista de Centros de Costo",
                    lines({"Centro de Costo", "Nombre Centro de Costo"}), "cod_ccos", "COD_CCOS",
                    lines_, 0);
    configureLookup(*ZPFCodCogn, " Lista de Conceptos a Generar Novedades",
                    lines({"Código", "Nombre Concepto a Generar Novedades"}), "cod_conc",
                    "COD_COGN", lines_, 0);
    // These three receive only the settings that stay fixed. Their column titles, variable and
    // destination are set together with the SQL by setIntegrationQuery.
    for (suite::TZPField* button : {ZPFCentro, ZPFArea, ZPFDepartamento}) {
        button->Titulo = " Lista de Valores";
        button->DataSet = &header;
        button->DataBaseName = "DBTarsel";
        button->Conexion = &DCOMCnction;
    }

    ZPFBiEmple->OnClick = [this](QObject&) { ZPFBiEmpleClick(); };
    // The buttons whose query is rebuilt by their AssignSQL handler before every run.
    const std::vector<std::pair<suite::TZPField*, std::pair<const char*, const char*>>> plain = {
        {ZPFBiCargo, {"SELECT COD_CARG, NOM_CARG", "FROM BI_CARGO"}},
        {ZPFNmTnomi, {"SELECT COD_TNOM, NOM_TNOM", "FROM NM_TNOMI"}},
        {ZPFGnCcost, {"SELECT COD_CCOS, NOM_CCOS", "FROM GN_CCOST"}},
        {ZPFNmDcado, {"SELECT COD_CADO, NOM_CADO, VAL_CADO, VAL_PREG, VAL_POSG", "FROM NM_DCADO"}},
        {ZPFNmDasig, {"SELECT COD_ASIG, NOM_ASIG", "FROM NM_DASIG"}},
        {ZPFCodCohe, {"SELECT COD_CONC, NOM_CONC", "FROM NM_CONCE"}},
        {ZPFCodCcos, {"SELECT COD_CCOS, NOM_CCOS", "FROM GN_CCOST"}},
        {ZPFCodCogn, {"\tSELECT COD_CONC, NOM_CONC", "FROM NM_CONCE"}},
    };
    // One loop gives the plain buttons their handlers; a further one needs a row in the table
    // above as well as its configureLookup call.
    for (const auto& [field, query] : plain) {
        // A variable of its own: clang before 16 lets no lambda capture a structured binding.
        suite::TZPField* const button = field;
        // Copied into strings that the handler owns, since the table ends with this function while
        // the handlers live on.
        const std::string select = query.first, from = query.second;
        button->AssignSQL = [this, select, from](suite::TZPField& sender) {
            setCompanyQuery(sender, select, from);
        };
        // The query is rebuilt before the dialog opens, so the dialog does not start from the SQL
        // of an earlier click.
        button->OnClick = [button](QObject&) {
            button->RunAssignSQL();
            EjecutarCaptura(*button);
        };
    }

    ZPFCentro->AssignSQL = [this](suite::TZPField& sender) { ZPFCentroAssignSQL(sender); };
    ZPFArea->AssignSQL = [this](suite::TZPField& sender) { ZPFAreaAssignSQL(sender); };
    ZPFDepartamento->AssignSQL = [this](suite::TZPField& sender) {
        ZPFDepartamentoAssignSQL(sender);
    };
    // All three share one click handler; what differs between them is their AssignSQL.
    for (suite::TZPField* button : {ZPFCentro, ZPFArea, ZPFDepartamento})
        button->OnClick = [this, button](QObject&) { integrationLookupClick(*button); };
}

void TFrmDiZoduv::ZPFBiEmpleClick() {
    setCompanyQuery(*ZPFBiEmple, "SELECT COD_EMPL, NOM_EMPL, APE_EMPL, COD_INTE", "FROM BI_EMPLE");
    EjecutarCaptura(*ZPFBiEmple);
}

void TFrmDiZoduv::integrationLookupClick(suite::TZPField& button) {
    // A choice would be written into the header, so nothing opens while it is only being browsed.
    if (!dataModule_.QryDiZoduv.isEditing()) return;
    button.RunAssignSQL();
    EjecutarCaptura(button);
}

// Replaces every list outright instead of adding to it, so repeated runs leave the same result.
// One field name serves as both variable and destination, because the integration columns have the
// same name in the query and in the header.
void TFrmDiZoduv::setIntegrationQuery(suite::TZPField& sender, const std::string& sql,
                                      const std::string& title, const std::string& field) {
    sender.SQL = StringList{sql};
    sender.Titulos = StringList{"Código", title};
    sender.Variables = StringList{field};
    sender.Destino = StringList{field};
    sender.DataBaseName = "DBTarsel";
}

void TFrmDiZoduv::ZPFCentroAssignSQL(suite::TZPField& sender) {
    setIntegrationQuery(sender,
                        "SELECT COD_CENT, NOM_CENT FROM NM_CENDO WHERE COD_EMPR = " + companyText(),
                        "Cantro", "COD_CENT");
}

void TFrmDiZoduv::ZPFAreaAssignSQL(suite::TZPField& sender) {
    setIntegrationQuery(sender,
                        "SELECT COD_AREA, NOM_AREA FROM NM_AREDO WHERE COD_EMPR = " + companyText(),
                        "Area", "COD_AREA");
}

// Departments depend on the area: the query takes COD_AREA from the header at each click, so
// changing the area changes the list offered next.
void TFrmDiZoduv::ZPFDepartamentoAssignSQL(suite::TZPField& sender) {
    const std::string area = dataModule_.QryDiZoduv.fieldByName("COD_AREA").asString();
    // Thrown before the sender is touched, so its earlier SQL and titles stay as they were.
    if (area.empty()) throw Error("Debe seleccionar primero el Area");
    // The area goes in as quoted text, the company code as a bare number.
    setIntegrationQuery(sender,
                        " SELECT COD_DPTO, NOM_DPTO FROM NM_DPTDO WHERE COD_EMPR = " +
                            companyText() + " AND COD_AREA = " + sqlQuoted(area),
                        "Departamento", "COD_DPTO");
}

}  // namespace zd::module::ui

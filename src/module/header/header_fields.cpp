// The fields of the schedule header set QryDiZoduv: stored columns of NM_DHODO in the
// dataset's order, then the company-name lookup and the calculated fields.
#include <vector>

#include "module/data/field_declaration.h"
#include "module/header/header_rules.h"

namespace zd::module {

using namespace field_types;

// Builds the definitions as a list and adds them to QryDiZoduv in that order. Company, teacher and
// contract number carry the key mark, so the three together identify a header. Fields are tied to
// the rules by their names as text: the checks, the defaults and the calculation all ask for them
// by these strings, so a renamed field must be renamed there too, and in the lists given to lookup
// and calculated.
void HeaderRules::defineHeaderFields() {
    // The text given to calculated names the inputs, separated by semicolons, whose change makes
    // the field due in QryDiZoduvCalcFields. An input missing from it would leave an old value on
    // show. DtfNomDepartamento lists COD_AREA as well as COD_DPTO because the department is looked
    // up by both. DtfNmbCargo lists COD_EMPL because the calculation looks for that name once a
    // teacher is present. DtfTotHpag lists DtfTotHcon, itself calculated, so the contracted total
    // has to be worked out first.
    const std::vector<db::FieldDef> fields = {
        field("ACT_USUA", kFixedString, 8).labelled("Usuario").required(),
        field("ACT_HORA", kDateTime).labelled("Fecha").required(),
        field("ACT_ESTA", kFixedString, 1).labelled("Operación").required(),
        field("COD_EMPR", kSmallInt).labelled("Código Empresa").required().key(),
        field("COD_EMPL", kFloat).labelled("Identificación").required().key(),
        field("NRO_CONT", kFixedString, 12).labelled("Nro. Contrato").required().key(),
        field("COD_CARG", kFixedString, 6).labelled("Cargo").required(),
        field("COD_CCOS", kSmallInt).labelled("Centro de Costo").required(),
        field("COD_TNOM", kSmallInt).labelled("Clase de Nómina").required(),
        field("FEC_REIN", kDateTime).labelled("Fecha Reingreso").required(),
        field("PER_ACAD", kFixedString, 1).labelled("Período Académico").required(),
        field("FEC_VENC", kDateTime).labelled("Fecha Vencimiento").required(),
        field("COD_CADO", kSmallInt).labelled("Categoría").required(),
        field("HOR_SEMA", kSmallInt).labelled("Horas Semanales"),
        field("SUE_BASI", kMoney).labelled("Sueldo Básico"),
        field("IND_ACTI", kFixedString, 1).labelled("Ind. Actividad").required(),
        field("COD_ARBO", kSmallInt).labelled("Arbol"),
        field("IDE_ARBO", kFixedString, 2).labelled("Aplicacion de Arbol"),
        field("COD_NIV1", kInteger).labelled("Nivel 1"),
        field("COD_NIV2", kInteger).labelled("Nivel 2"),
        field("COD_NIV3", kInteger).labelled("Nivel 3"),
        field("COD_NIV4", kInteger).labelled("Nivel 4"),
        field("COD_NIV5", kInteger).labelled("Nivel 5"),
        field("COD_NIV6", kInteger).labelled("Nivel 6"),
        field("COD_NIV7", kInteger).labelled("Nivel 7"),
        field("RMT_NIVE", kInteger).labelled("Identificador de Arbol"),
        field("LIQ_NOVE", kFixedString, 1).labelled("Liquida Novedades"),
        field("HOR_SALD", kFloat).labelled("Total Hora Saldo"),
        field("COD_CENT", kString, 20).labelled("Centro"),
        field("COD_AREA", kString, 20).labelled("Area"),
        field("COD_DPTO", kString, 20).labelled("Departamento"),
        field("CAS_CONT", kInteger).hidden(),
        field("ADJ_GUID", kString, 36).hidden(),
        // The company name comes from the master form's company list (linked with the form).
        field("DtfNmbEmpresa", kString, 100)
            .labelled("Nombre Empresa")
            .lookup("COD_EMPR", "COD_EMPR", "NOM_EMPR"),
        // The names by code and the totals, each with the fields it reads (the contracted
        // hours also read the contract's lines: the line rules recalculate them).
        field("DtfNmbDocente", kString, 25).labelled("Nombres").calculated("COD_EMPL"),
        field("DtfApeDocente", kString, 25).labelled("Apellidos").calculated("COD_EMPL"),
        field("DtfCodInte", kString, 6).labelled("Cod. Interno").calculated("COD_EMPL"),
        field("DtfNmbCargo", kString, 40).labelled("Nombre Cargo").calculated("COD_EMPL;COD_CARG"),
        field("DtfNmbCCosto", kString, 60)
            .labelled("Nombre Centro de Costo")
            .calculated("COD_EMPL;COD_CCOS"),
        field("DtfNmbClaseNomina", kString, 40)
            .labelled("Nombre Clase de Nómina")
            .calculated("COD_EMPL;COD_TNOM"),
        field("DtfValCate", kFloat).labelled("V/r. Categoría").calculated("COD_EMPL;COD_CADO"),
        field("DtfNmbCategoria", kString, 40).labelled("Nombre Categoría").calculated("COD_CADO"),
        field("DtfNomCent", kString, 70).labelled("Nombre Centro").calculated("COD_CENT"),
        field("DtfNomArea", kString, 70).labelled("Nombre Area").calculated("COD_AREA"),
        field("DtfNomDepartamento", kString, 70)
            .labelled("Nom. Departamento")
            .calculated("COD_AREA;COD_DPTO"),
        field("DtfTotHcon", kFloat)
            .labelled("Total Horas Contratadas")
            .calculated("COD_EMPL;NRO_CONT"),
        field("DtfTotHpag", kFloat)
            .labelled("Total Horas Pagadas")
            .calculated("DtfTotHcon;HOR_SALD"),
    };
    for (const db::FieldDef& def : fields) QryDiZoduv.addField(def);
}

// Separate from the definitions because the company list belongs to the form. defineHeaderFields
// must have run before, since the field is found by name. The name shown is NOM_EMPR from the row
// whose COD_EMPR equals the header's. The list is not owned here, so it has to stay alive while
// the header set uses it.
void HeaderRules::linkCompanyNames(db::ClientDataSet* companies) {
    QryDiZoduv.fieldByName("DtfNmbEmpresa").setLookupDataSet(companies);
}

}  // namespace zd::module

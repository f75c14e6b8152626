// The fields of the schedule header set QryDiZoduv: stored columns of NM_DHODO in the
// dataset's order, then the company-name lookup and the calculated fields.
#include "module/data/dtm_di_zoduv.h"

namespace zd::module {
namespace {

using db::FieldDef;
using db::FieldKind;

FieldDef stored(std::string name, DataType type, int size, std::string label, bool required,
                bool inKey = false) {
    FieldDef def;
    def.name = std::move(name);
    def.type = type;
    def.size = size;
    def.label = std::move(label);
    def.required = required;
    def.inKey = inKey;
    return def;
}

FieldDef hidden(std::string name, DataType type, int size) {
    FieldDef def = stored(std::move(name), type, size, {}, false);
    def.visible = false;
    return def;
}

FieldDef calculated(std::string name, DataType type, int size, std::string label) {
    FieldDef def = stored(std::move(name), type, size, std::move(label), false);
    def.kind = FieldKind::Calculated;
    return def;
}

}  // namespace

void TDtmDiZoduv::defineHeaderFields() {
    constexpr bool req = true;
    constexpr bool opt = false;
    const DataType fixed = DataType::FixedString;
    const std::vector<FieldDef> fields = {
        stored("ACT_USUA", fixed, 8, "Usuario", req),
        stored("ACT_HORA", DataType::DateTime, 0, "Fecha", req),
        stored("ACT_ESTA", fixed, 1, "Operación", req),
        stored("COD_EMPR", DataType::SmallInt, 0, "Código Empresa", req, true),
        stored("COD_EMPL", DataType::Float, 0, "Identificación", req, true),
        stored("NRO_CONT", fixed, 12, "Nro. Contrato", req, true),
        stored("COD_CARG", fixed, 6, "Cargo", req),
        stored("COD_CCOS", DataType::SmallInt, 0, "Centro de Costo", req),
        stored("COD_TNOM", DataType::SmallInt, 0, "Clase de Nómina", req),
        stored("FEC_REIN", DataType::DateTime, 0, "Fecha Reingreso", req),
        stored("PER_ACAD", fixed, 1, "Período Académico", req),
        stored("FEC_VENC", DataType::DateTime, 0, "Fecha Vencimiento", req),
        stored("COD_CADO", DataType::SmallInt, 0, "Categoría", req),
        stored("HOR_SEMA", DataType::SmallInt, 0, "Horas Semanales", opt),
        stored("SUE_BASI", DataType::Money, 0, "Sueldo Básico", opt),
        stored("IND_ACTI", fixed, 1, "Ind. Actividad", req),
        stored("COD_ARBO", DataType::SmallInt, 0, "Arbol", opt),
        stored("IDE_ARBO", fixed, 2, "Aplicacion de Arbol", opt),
        stored("COD_NIV1", DataType::Integer, 0, "Nivel 1", opt),
        stored("COD_NIV2", DataType::Integer, 0, "Nivel 2", opt),
        stored("COD_NIV3", DataType::Integer, 0, "Nivel 3", opt),
        stored("COD_NIV4", DataType::Integer, 0, "Nivel 4", opt),
        stored("COD_NIV5", DataType::Integer, 0, "Nivel 5", opt),
        stored("COD_NIV6", DataType::Integer, 0, "Nivel 6", opt),
        stored("COD_NIV7", DataType::Integer, 0, "Nivel 7", opt),
        stored("RMT_NIVE", DataType::Integer, 0, "Identificador de Arbol", opt),
        stored("LIQ_NOVE", fixed, 1, "Liquida Novedades", opt),
        stored("HOR_SALD", DataType::Float, 0, "Total Hora Saldo", opt),
        stored("COD_CENT", DataType::String, 20, "Centro", opt),
        stored("COD_AREA", DataType::String, 20, "Area", opt),
        stored("COD_DPTO", DataType::String, 20, "Departamento", opt),
        hidden("CAS_CONT", DataType::Integer, 0),
        hidden("ADJ_GUID", DataType::String, 36),
        // The company name comes from the master form's company list (linked with the form).
        [] {
            FieldDef def = stored("DtfNmbEmpresa", DataType::String, 100, "Nombre Empresa", opt);
            def.kind = FieldKind::Lookup;
            def.keyFields = "COD_EMPR";
            def.lookupKeyFields = "COD_EMPR";
            def.lookupResultField = "NOM_EMPR";
            return def;
        }(),
        calculated("DtfNmbDocente", DataType::String, 25, "Nombres"),
        calculated("DtfApeDocente", DataType::String, 25, "Apellidos"),
        calculated("DtfCodInte", DataType::String, 6, "Cod. Interno"),
        calculated("DtfNmbCargo", DataType::String, 40, "Nombre Cargo"),
        calculated("DtfNmbCCosto", DataType::String, 60, "Nombre Centro de Costo"),
        calculated("DtfNmbClaseNomina", DataType::String, 40, "Nombre Clase de Nómina"),
        calculated("DtfValCate", DataType::Float, 0, "V/r. Categoría"),
        calculated("DtfNomCent", DataType::String, 70, "Nombre Centro"),
        calculated("DtfNomArea", DataType::String, 70, "Nombre Area"),
        calculated("DtfNomDepartamento", DataType::String, 70, "Nom. Departamento"),
        calculated("DtfTotHcon", DataType::Float, 0, "Total Horas Contratadas"),
        calculated("DtfTotHpag", DataType::Float, 0, "Total Horas Pagadas"),
    };
    for (const FieldDef& def : fields) QryDiZoduv.addField(def);
}

}  // namespace zd::module

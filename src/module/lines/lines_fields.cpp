// The fields of the schedule line set QryNmDdhod, in the dataset's order.
#include "module/data/dtm_di_zoduv.h"

namespace zd::module {
namespace {

using db::FieldDef;

FieldDef column(std::string name, DataType type, int size, std::string label) {
    FieldDef def;
    def.name = std::move(name);
    def.type = type;
    def.size = size;
    def.label = std::move(label);
    def.visible = !def.label.empty();
    return def;
}

FieldDef text(std::string name, int size, std::string label = {}) {
    return column(std::move(name), DataType::FixedString, size, std::move(label));
}

FieldDef calculated(std::string name, int size, std::string label) {
    FieldDef def = column(std::move(name), DataType::String, size, std::move(label));
    def.kind = db::FieldKind::Calculated;
    return def;
}

}  // namespace

void TDtmDiZoduv::defineLineFields() {
    const DataType hour = DataType::DateTime;
    const DataType small = DataType::SmallInt;
    const std::vector<FieldDef> fields = {
        text("ACT_USUA", 8),
        column("ACT_HORA", DataType::DateTime, 0, {}),
        text("ACT_ESTA", 1),
        column("COD_EMPR", small, 0, {}),
        column("COD_EMPL", DataType::Float, 0, {}),
        text("NRO_CONT", 12),
        text("COD_ASIG", 15, "Asignatura"),
        column("HIN_DIUR", hour, 0, "Hora Inicio Diurna"),
        column("HFI_DIUR", hour, 0, "Hora Final Diurna"),
        column("INT_DIUR", small, 0, "Intensidad Diurna"),
        column("HIN_NOCT", hour, 0, "Hora Inicio Nocturna"),
        column("HFI_NOCT", hour, 0, "Hora Final Nocturna"),
        column("INT_NOCT", small, 0, "Intensidad Nocturna"),
        text("COD_GRUP", 15, "Grupo"),
        column("HOR_EXAM", small, 0, "Horas Examen"),
        column("COD_COHE", small, 0, "Concepto Hora Examen"),
        column("COD_CCOS", small, 0, "Centro de Costo"),
        column("COD_COGN", small, 0, "Concepto a Generar Novedades"),
        text("DIA_SEMA", 1, "Día Semana"),
        calculated("DtfNmbAsignatura", 50, "Nombre Asignatura"),
        calculated("DtfNombConHoraExa", 40, "Nombre Concepto Hora Examen"),
        calculated("DtfNmbCCosto", 90, "Nombre Centro de Costo"),
        calculated("DtfNmbConGeNov", 40, "Nombre Concepto a Generar Novedades"),
        column("HOR_CONT", small, 0, "Horas Contratadas"),
        text("NIV_ASIG", 1, "Tipo Hora"),
        text("PRO_ACAD", 90, "Tipo Asignatura"),
        text("NUM_SEME", 4, "Semestre"),
        text("COD_SUBG", 2, "SubGrupo"),
        text("NUM_CICL", 12, "Ciclo"),
        text("NOM_MPIO", 30, "Ciudad"),
        column("FEC_INIC", DataType::DateTime, 0, "Fecha Inicial"),
        column("FEC_FINA", DataType::DateTime, 0, "Fecha Final"),
        text("NOM_JORN", 12, "Jornada"),
        text("PER_ACAD", 6, "Período Académico"),
        column("HOR_SALD", small, 0, "Horas Saldo"),
        text("UNI_ACAD", 50, "Unidad Académica"),
        text("COD_FRAN", 10, "Estado Registro"),
        text("ACT_IVID", 50, "Actividad"),
        column("POR_CENT", DataType::Float, 0, "Porcentaje"),
        column("FEC_CARG", DataType::DateTime, 0, "Fecha Inicio Carga"),
    };
    for (const FieldDef& def : fields) QryNmDdhod.addField(def);
}

}  // namespace zd::module

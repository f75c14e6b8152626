// The fields of the schedule line set QryNmDdhod, in the dataset's order.
#include <vector>

#include "module/data/field_declaration.h"
#include "module/lines/line_rules.h"

namespace zd::module {

using namespace field_types;

// The names declared here are the ones the events, checks and defaults look up as strings, so a
// rename has to be made there too. The hidden fields are filled in by QryNmDdhodNewRecord and not
// by the user. A label is more than a grid title: the sheet export writes it as the column heading
// and the import finds the column by it, ignoring case and outer blanks, so labels must stay
// distinct and a changed one makes sheets with the old title be refused.
void LineRules::defineLineFields() {
    // calculated() names the code field a text is looked up from; QryNmDdhodCalcFields fills these
    // targets with the same pairs, such as COD_ASIG for DtfNmbAsignatura, and the two lists have
    // to agree. The import skips these fields because their kind is not Data.
    const std::vector<db::FieldDef> fields = {
        field("ACT_USUA", kFixedString, 8).hidden(),
        field("ACT_HORA", kDateTime).hidden(),
        field("ACT_ESTA", kFixedString, 1).hidden(),
        field("COD_EMPR", kSmallInt).hidden(),
        field("COD_EMPL", kFloat).hidden(),
        field("NRO_CONT", kFixedString, 12).hidden(),
        field("COD_ASIG", kFixedString, 15).labelled("Asignatura"),
        field("HIN_DIUR", kDateTime).labelled("Hora Inicio Diurna"),
        field("HFI_DIUR", kDateTime).labelled("Hora Final Diurna"),
        field("INT_DIUR", kSmallInt).labelled("Intensidad Diurna"),
        field("HIN_NOCT", kDateTime).labelled("Hora Inicio Nocturna"),
        field("HFI_NOCT", kDateTime).labelled("Hora Final Nocturna"),
        field("INT_NOCT", kSmallInt).labelled("Intensidad Nocturna"),
        field("COD_GRUP", kFixedString, 15).labelled("Grupo"),
        field("HOR_EXAM", kSmallInt).labelled("Horas Examen"),
        field("COD_COHE", kSmallInt).labelled("Concepto Hora Examen"),
        field("COD_CCOS", kSmallInt).labelled("Centro de Costo"),
        field("COD_COGN", kSmallInt).labelled("Concepto a Generar Novedades"),
        field("DIA_SEMA", kFixedString, 1).labelled("Día Semana"),
        field("DtfNmbAsignatura", kString, 50).labelled("Nombre Asignatura").calculated("COD_ASIG"),
        field("DtfNombConHoraExa", kString, 40)
            .labelled("Nombre Concepto Hora Examen")
            .calculated("COD_COHE"),
        field("DtfNmbCCosto", kString, 90)
            .labelled("Nombre Centro de Costo")
            .calculated("COD_CCOS"),
        field("DtfNmbConGeNov", kString, 40)
            .labelled("Nombre Concepto a Generar Novedades")
            .calculated("COD_COGN"),
        field("HOR_CONT", kSmallInt).labelled("Horas Contratadas"),
        field("NIV_ASIG", kFixedString, 1).labelled("Tipo Hora"),
        field("PRO_ACAD", kFixedString, 90).labelled("Tipo Asignatura"),
        field("NUM_SEME", kFixedString, 4).labelled("Semestre"),
        field("COD_SUBG", kFixedString, 2).labelled("SubGrupo"),
        field("NUM_CICL", kFixedString, 12).labelled("Ciclo"),
        field("NOM_MPIO", kFixedString, 30).labelled("Ciudad"),
        field("FEC_INIC", kDateTime).labelled("Fecha Inicial"),
        field("FEC_FINA", kDateTime).labelled("Fecha Final"),
        field("NOM_JORN", kFixedString, 12).labelled("Jornada"),
        field("PER_ACAD", kFixedString, 6).labelled("Período Académico"),
        field("HOR_SALD", kSmallInt).labelled("Horas Saldo"),
        field("UNI_ACAD", kFixedString, 50).labelled("Unidad Académica"),
        field("COD_FRAN", kFixedString, 10).labelled("Estado Registro"),
        field("ACT_IVID", kFixedString, 50).labelled("Actividad"),
        field("POR_CENT", kFloat).labelled("Porcentaje"),
        field("FEC_CARG", kDateTime).labelled("Fecha Inicio Carga"),
    };
    // bindLineEvents attaches its handlers through fieldByName, so the fields must have been added
    // before it runs.
    for (const db::FieldDef& def : fields) QryNmDdhod.addField(def);
}

}  // namespace zd::module

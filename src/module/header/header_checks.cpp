// The checks bound to the header's fields. Each runs when a value is assigned while a
// header is inserted or edited; the field reads as the proposed value; a check refuses by
// throwing zd::Error, which leaves the field and the editing state as they were.
#include "module/header/header_rules.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "suite/services/gn_arbol.h"

namespace zd::module {
namespace {

// A value written into a message: integers in decimal, the identification in general
// form, texts as entered, dates by their short date (and long time when not midnight).
std::string messageText(const db::Field& field) {
    if (field.isNull()) return {};
    if (field.dataType() == DataType::DateTime) return dateTimeToText(field.asDateTime());
    if (isFloatType(field.dataType())) return floatToText(field.asFloat());
    return field.asString();
}

constexpr const char* kBiTrees = "BI";  // the tree application of the schedule headers

// Whether the tree list is open on the trees of this company and application.
bool listsTreesOf(db::ClientDataSet& trees, int company, const std::string& application) {
    if (!trees.active()) return false;
    const db::Param* companyParam = trees.params().find("COD_EMPR");
    const db::Param* applicationParam = trees.params().find("IDE_ARBO");
    return companyParam && applicationParam && companyParam->value().asInteger() == company &&
           trim(applicationParam->value().asString()) == application;
}

}  // namespace

void HeaderRules::QryDiZoduvCOD_EMPLValidate(db::Field& field) {
    if (field.isNull()) return;
    const auto company = companyCode();
    const double teacher = field.asFloat();
    reConsultar(QryBiEmple, {company, teacher});
    if (QryBiEmple.isEmpty()) throw Error("El Docente [" + messageText(field) + "] ... No Existe.");

    QryMaxNmContr.close();
    QryMaxNmContr.params().byName("P_COD_EMPR").setAsInteger(company);
    QryMaxNmContr.params().byName("P_COD_EMPL").setAsFloat(teacher);
    QryMaxNmContr.open();
    if (QryMaxNmContr.isEmpty())
        throw Error("El Docente [" + messageText(field) + "] ... No tiene Contrato Activo.");

    db::DataSet& header = field.dataSet();
    refuseSecondSchedule(header, field, trim(QryMaxNmContr.fieldByName("NRO_CONT").asString()));

    // The copies run their own checks, which see this teacher as already chosen; a refusal
    // refuses the teacher and keeps what was copied before it.
    header.setFieldValue("NRO_CONT", QryMaxNmContr.fieldByName("NRO_CONT").asString());
    header.setFieldValue("COD_CARG", QryMaxNmContr.fieldByName("COD_CARG").asString());
    header.setFieldValue("COD_CCOS", QryMaxNmContr.fieldByName("COD_CCOS").asInteger());
    header.setFieldValue("COD_TNOM", QryMaxNmContr.fieldByName("COD_TNOM").asInteger());

    const Value contract = header.fieldValue("NRO_CONT");
    reConsultar(QryNmDrdoc, {company, teacher, contract});
    header.setFieldValue("COD_CADO",
                         QryNmDrdoc.isEmpty() ? 0 : QryNmDrdoc.fieldByName("COD_CADO").asInteger());
    reConsultar(QryNmContr, {company, teacher, contract});
}

// A contract has one schedule: a header about to take a contract that another header
// already holds is told so when the teacher is entered, not by the server's key at the save.
void HeaderRules::refuseSecondSchedule(const db::DataSet& header, const db::Field& teacher,
                                       const std::string& contract) {
    if (header.state() == db::DataSetState::Edit) {
        const int row = header.recNo() - 1;
        if (header.storedValue(row, "COD_EMPL") == teacher.value() &&
            trim(header.storedValue(row, "NRO_CONT").asString()) == contract)
            return;  // its own contract
    }
    if (ConsultarValor("COUNT(*)", "NM_DHODO", {"COD_EMPL", "NRO_CONT"},
                       {sqlNumber(teacher.asFloat()), sqlQuoted(contract)})
            .asInteger() == 0)
        return;
    throw Error("El Contrato [" + contract + "] del Docente [" + messageText(teacher) +
                "] ... Ya tiene Horario: búsquelo y modifíquelo en lugar de crear otro.");
}

void HeaderRules::checkTeacherCode(db::Field& field, db::ClientDataSet& reference,
                                   const std::string& noun) {
    if (field.dataSet().fieldByName("COD_EMPL").isNull())
        throw Error("Tiene que Primero Seleccionar un Docente.");
    if (field.isNull()) return;
    reConsultar(reference, {companyCode(), field.value()});
    if (reference.isEmpty()) throw Error(noun + " [" + messageText(field) + "] ... No Existe.");
}

void HeaderRules::QryDiZoduvCOD_CARGValidate(db::Field& field) {
    checkTeacherCode(field, QryBiCargo, "El Cargo");
}

void HeaderRules::QryDiZoduvCOD_CCOSValidate(db::Field& field) {
    checkTeacherCode(field, QryGnCcost, "El Centro de Costo");
}

void HeaderRules::QryDiZoduvCOD_TNOMValidate(db::Field& field) {
    checkTeacherCode(field, QryNmTnomi, "La Clase de Nómina");
}

void HeaderRules::QryDiZoduvCOD_CADOValidate(db::Field& field) {
    if (field.isNull()) return;
    reConsultar(QryNmDcado, {companyCode(), field.asInteger()});
    if (QryNmDcado.isEmpty())
        throw Error("La Categoría [" + messageText(field) + "] ... No Existe.");
}

void HeaderRules::QryDiZoduvFEC_REINValidate(db::Field& field) {
    db::Field& period = field.dataSet().fieldByName("PER_ACAD");
    if (field.isNull()) {
        period.clear();  // no re-entry date, no academic period
        return;
    }
    period.setValue(field.asDateTime().parts().month > 6 ? "2" : "1");
}

void HeaderRules::QryDiZoduvFEC_VENCValidate(db::Field& field) {
    const db::Field& reentry = field.dataSet().fieldByName("FEC_REIN");
    if (reentry.isNull()) throw Error("Se Tiene que Asignar Primero una Fecha de Reingreso.");
    // An emptied expiry date counts as the earliest possible date.
    if (field.isNull() || reentry.asDateTime() > field.asDateTime())
        throw Error("La Fecha de Vencimiento [" + messageText(field) +
                    "] ... No Puede Ser Menor que la Fecha [" + messageText(reentry) +
                    "] de Reingreso.");
}

void HeaderRules::QryDiZoduvCOD_ARBOValidate(db::Field& field) {
    // The tree service's list of the company's "BI" trees, opened at each company change;
    // (re)opened here when it holds no list or another company's or application's trees.
    db::ClientDataSet& trees = treeService().trees();
    if (!listsTreesOf(trees, companyCode(), kBiTrees) && form.DCOMCnction)
        treeService().AbrirArbol(*form.DCOMCnction, static_cast<std::int16_t>(companyCode()),
                                 kBiTrees);
    if (field.isNull() || !trees.locate("COD_ARBO", {field.asInteger()}))
        throw Error("Codigo de Arbol No Existe en la Base de Datos!!!");
    if (trim(trees.fieldByName("CAP_FIJA").asString()) == "N")
        throw Error("Arbol no se encuentra Activo!!!");
}

}  // namespace zd::module

// The schedule line record: opening order, defaults, names and the texts with which
// hours, day of the week and record state are shown and entered.
#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

void hourText(const db::Field& field, std::string& text) {
    const Value value = field.value();
    text = (value.isNull() || value.asDateTime().isZero()) ? std::string()
                                                           : timeToText(value.asDateTime());
}

}  // namespace

void LineRules::QryNmDdhodBeforeOpen(db::DataSet& lines) {
    lines.setIndexFieldNames("COD_ASIG;NUM_CICL;COD_GRUP;COD_SUBG;FEC_INIC;FEC_FINA;DIA_SEMA");
}

void LineRules::QryNmDdhodNewRecord(db::DataSet& lines) {
    lines.setFieldValue("COD_EMPR", companyCode());
    lines.setFieldValue("ACT_USUA", CodiUsua());
    lines.setFieldValue("ACT_HORA", serverDateTime());
    lines.setFieldValue("COD_EMPL", QryDiZoduv.fieldValue("COD_EMPL"));
    lines.setFieldValue("NRO_CONT", QryDiZoduv.fieldValue("NRO_CONT"));
    lines.setFieldValue("INT_DIUR", 0);
    lines.setFieldValue("INT_NOCT", 0);
    lines.setFieldValue("ACT_ESTA", "A");
    lines.setFieldValue("POR_CENT", 100.0);
}

void LineRules::QryNmDdhodCalcFields(db::DataSet& lines) {
    const auto company = companyCode();
    // The names as strings made once: a line batch computes them for every line it enters.
    static const std::string kSubjectName = "DtfNmbAsignatura", kExamName = "DtfNombConHoraExa",
                             kCentreName = "DtfNmbCCosto", kConceptName = "DtfNmbConGeNov";
    auto nameOf = [&](const char* code, db::ClientDataSet& reference, const char* column,
                      const std::string& target) {
        if (!lines.calculationDue(target)) return;
        const Value value = lines.fieldValue(code);
        if (value.isEmpty()) return;
        Value name;
        if (lookUpReference(reference, {company, value}, column, &name))
            lines.setFieldValue(target, name);
    };
    nameOf("COD_ASIG", QryNmDasig, "NOM_ASIG", kSubjectName);
    nameOf("COD_COHE", QryNmConce, "nom_conc", kExamName);
    nameOf("COD_CCOS", QryGnCcost, "nom_ccos", kCentreName);
    nameOf("COD_COGN", QryNmConce, "nom_conc", kConceptName);
}

void LineRules::QryNmDdhodHIN_DIURGetText(const db::Field& f, std::string& text, bool) {
    hourText(f, text);
}
void LineRules::QryNmDdhodHFI_DIURGetText(const db::Field& f, std::string& text, bool) {
    hourText(f, text);
}
void LineRules::QryNmDdhodHIN_NOCTGetText(const db::Field& f, std::string& text, bool) {
    hourText(f, text);
}
void LineRules::QryNmDdhodHFI_NOCTGetText(const db::Field& f, std::string& text, bool) {
    hourText(f, text);
}

void LineRules::QryNmDdhodDIA_SEMAGetText(const db::Field& field, std::string& text, bool) {
    text = dayName(field.asString());
}

void LineRules::QryNmDdhodCOD_FRANGetText(const db::Field& field, std::string& text, bool) {
    text = stateText(field.asString());
}

void LineRules::QryNmDdhodCOD_FRANSetText(db::Field& field, const std::string& text) {
    const std::string code = stateCode(text);
    if (!code.empty()) field.setValue(code);
}

}  // namespace zd::module

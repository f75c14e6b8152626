// The schedule line record: opening order, defaults, names and the texts with which
// hours, day of the week and record state are shown and entered.
#include <array>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"
#include "module/lines/line_values.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

constexpr const char* kSubjectNameColumn = "NOM_ASIG";

// Null and a zero time both give an empty text, so on screen a stored zero hour looks the same as
// no hour at all.
void hourText(const db::Field& field, std::string& text) {
    const Value value = field.value();
    text = (value.isNull() || value.asDateTime().isZero()) ? std::string()
                                                           : timeToText(value.asDateTime());
}

}  // namespace

// Reads and writes pass straight through to the data set, which lets newLineDefaults, written
// against LineValues, fill a record being entered.
Value RecordLine::value(const std::string& field) const {
    return lines_.fieldValue(field);
}

void RecordLine::set(const std::string& field, const Value& value) {
    lines_.setFieldValue(field, value);
}

void LineRules::QryNmDdhodBeforeOpen(db::DataSet& lines) {
    lines.setIndexFieldNames("COD_ASIG;NUM_CICL;COD_GRUP;COD_SUBG;FEC_INIC;FEC_FINA;DIA_SEMA");
}

void LineRules::QryNmDdhodNewRecord(db::DataSet& lines) {
    RecordLine line(lines);
    newLineDefaults(line);
}

// Company, teacher and contract tie the line to its header. The last two come from the row
// QryDiZoduv stands on, so it must be on the right contract before a line is begun.
void LineRules::newLineDefaults(LineValues& line) {
    line.set("COD_EMPR", companyCode());
    line.set("ACT_USUA", CodiUsua());
    line.set("ACT_HORA", serverDateTime());
    line.set("COD_EMPL", QryDiZoduv.fieldValue("COD_EMPL"));
    line.set("NRO_CONT", QryDiZoduv.fieldValue("NRO_CONT"));
    // Zeros rather than nulls: the stored total is SUM(INT_DIUR) + SUM(INT_NOCT), which SQL makes
    // null when either column is null in all the lines.
    line.set("INT_DIUR", 0);
    line.set("INT_NOCT", 0);
    // A new line is marked "A"; QryNmDdhodAfterEdit overwrites the mark with "M" when a line is
    // edited.
    line.set("ACT_ESTA", "A");
    line.set("POR_CENT", 100.0);
}

void LineRules::QryNmDdhodCalcFields(db::DataSet& lines) {
    // The names as strings made once: a line batch computes them for every line it enters.
    static const std::string kSubjectName = "DtfNmbAsignatura", kExamName = "DtfNombConHoraExa",
                             kCentreName = "DtfNmbCCosto", kConceptName = "DtfNmbConGeNov";
    auto nameOf = [&](const char* code, db::ClientDataSet& reference, const char* column,
                      const std::string& target) {
        // Asked before the lookup, so a name that is not due costs no search. If codeName then
        // finds nothing, the target is not assigned.
        if (!lines.calculationDue(target)) return;
        if (const std::optional<Value> name = codeName(lines.fieldValue(code), reference, column))
            lines.setFieldValue(target, *name);
    };
    nameOf("COD_ASIG", QryNmDasig, kSubjectNameColumn, kSubjectName);
    nameOf("COD_COHE", QryNmConce, "nom_conc", kExamName);
    nameOf("COD_CCOS", QryGnCcost, "nom_ccos", kCentreName);
    nameOf("COD_COGN", QryNmConce, "nom_conc", kConceptName);
}

// Gives nullopt both for an empty code and for a failed lookup. The search key is the company
// followed by the code, in that order.
std::optional<Value> LineRules::codeName(const Value& code, db::ClientDataSet& reference,
                                         const char* column) {
    if (code.isEmpty()) return std::nullopt;
    Value name;
    const std::array<Value, 2> key{Value(companyCode()), code};
    if (!lookUpReference(reference, key, column, &name)) return std::nullopt;
    return name;
}

std::string LineRules::subjectNameOf(const Value& code) {
    const std::optional<Value> name = codeName(code, QryNmDasig, kSubjectNameColumn);
    return name ? trim(name->asString()) : std::string();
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

// A text for which stateCode has no code leaves the field's value as it was, and no error is
// raised here.
void LineRules::QryNmDdhodCOD_FRANSetText(db::Field& field, const std::string& text) {
    if (const std::optional<Value> code = lineTextValue(field.name(), text)) field.setValue(*code);
}

// Names the same field as lineTextValue; a further field with a text rule has to be added in both,
// and its onSetText bound in bindLineEvents.
bool LineRules::hasLineTextRule(const std::string& field) {
    return field == "COD_FRAN";
}

// Fields without a rule get the text back unchanged as a Value, even when it is empty. Only
// COD_FRAN can give nullopt.
std::optional<Value> LineRules::lineTextValue(const std::string& field, const std::string& text) {
    if (field != "COD_FRAN") return Value(text);
    const std::string code = stateCode(text);
    if (code.empty()) return std::nullopt;
    return Value(code);
}

}  // namespace zd::module

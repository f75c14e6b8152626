#include "suite/services/qbe.h"

#include <array>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::suite {

namespace {

// Dates travel as typed parameters (the backend decides how it stores them); these are
// their names in the condition text, numbered from 1.
constexpr const char* kDateParamPrefix = "QBE_FECHA_";

struct Condition {
    std::string text;
    std::vector<DateTime> dates;  // the value of parameter kDateParamPrefix + (i + 1)
};

std::string normalisedOperator(const std::string& op) {
    static constexpr std::array<const char*, 7> allowed{"=", "<>", "<", "<=", ">", ">=", "LIKE"};
    const std::string candidate = upperCase(trim(op));
    for (const char* known : allowed)
        if (candidate == known) return candidate;
    throw Error("Operador de consulta no válido: '" + op + "'");
}

// The short date format of the process is the one the date parser reads; it is set to the
// component's format for one conversion only.
std::optional<DateTime> parseDate(const std::string& text, const std::string& format) {
    FormatSettings& settings = formatSettings();
    const std::string saved = settings.shortDate;
    if (!trim(format).empty()) settings.shortDate = format;
    std::optional<DateTime> date = tryTextToDate(text);
    settings.shortDate = saved;
    return date;
}

Error notAValue(const db::Field& field, const std::string& value) {
    return Error("'" + value + "' no es un valor válido para el campo " + field.displayLabel());
}

// One criterion as SQL; the field name comes from the dataset, the value is validated or
// quoted, so nothing the user typed is taken as SQL.
std::string criterionText(const TZSDBQbe& qbe, const TZSDBQbe::Criterion& criterion,
                          Condition& condition) {
    const db::Field* field = qbe.dataSet()->findField(trim(criterion.field));
    if (!field || field->kind() != db::FieldKind::Data)
        throw Error("El campo '" + criterion.field + "' no existe en la consulta");
    const std::string op = normalisedOperator(criterion.op);
    const std::string& value = criterion.value;
    if (trim(value).empty()) throw Error("Falta el valor para el campo " + field->displayLabel());
    const DataType type = field->dataType();
    if (op == "LIKE" && !isTextType(type))
        throw Error("LIKE solo se aplica a campos de texto (" + field->displayLabel() + ")");

    const std::string& column = field->name();
    if (isTextType(type)) {
        if (qbe.SQLUpperCase)
            // The backend's UPPER on both sides, so that letters it does not upper-case
            // (accented ones, on some backends) still compare equal.
            return "UPPER(" + column + ") " + op + " UPPER(" + sqlQuoted(value) + ")";
        return column + " " + op + " " + sqlQuoted(value);
    }
    if (isIntegerType(type)) {
        const auto number = tryTextToInt(value);
        if (!number) throw notAValue(*field, value);
        return column + " " + op + " " + sqlNumber(*number);
    }
    if (isFloatType(type)) {
        const auto number = tryTextToFloat(value);
        if (!number) throw notAValue(*field, value);
        return column + " " + op + " " + sqlNumber(*number);
    }
    if (type == DataType::DateTime) {
        const auto date = parseDate(trim(value), qbe.dateFormat);
        if (!date) throw notAValue(*field, value);
        condition.dates.push_back(*date);
        return column + " " + op + " :" + kDateParamPrefix + std::to_string(condition.dates.size());
    }
    if (type == DataType::Boolean) {
        const std::string answer = upperCase(trim(value));
        if (answer == "S" || answer == "TRUE") return column + " " + op + " TRUE";
        if (answer == "N" || answer == "FALSE") return column + " " + op + " FALSE";
        throw notAValue(*field, value);
    }
    throw Error("El campo " + field->displayLabel() + " no admite condiciones de consulta");
}

Condition buildCondition(const TZSDBQbe& qbe, const std::vector<TZSDBQbe::Criterion>& criteria) {
    Condition condition;
    if (criteria.empty()) return condition;
    if (!qbe.dataSet()) throw Error("La consulta por ejemplo no tiene un conjunto de datos");
    for (const auto& criterion : criteria) {
        condition.text += condition.text.empty() ? (qbe.Tag == 1 ? " AND " : " WHERE ") : " AND ";
        condition.text += criterionText(qbe, criterion, condition);
    }
    return condition;
}

db::ClientDataSet& requireDataSet(db::ClientDataSet* dataSet) {
    if (!dataSet) throw Error("La consulta por ejemplo no tiene un conjunto de datos");
    return *dataSet;
}

}  // namespace

void TZSDBQbe::Inicializar(bool reset) {
    base_ = requireDataSet(dataSet_).commandText();
    if (reset) last_.clear();
}

void TZSDBQbe::Zquery(const std::string& text) {
    db::ClientDataSet& dataSet = requireDataSet(dataSet_);
    if (base_.empty()) base_ = dataSet.commandText();
    dataSet.close();
    dataSet.setCommandText(base_ + text);
    if (OnSetupParametros) OnSetupParametros(*this);
    dataSet.open();
}

std::string TZSDBQbe::conditionText(const std::vector<Criterion>& criteria) const {
    return buildCondition(*this, criteria).text;
}

void TZSDBQbe::apply(const std::vector<Criterion>& criteria) {
    db::ClientDataSet& dataSet = requireDataSet(dataSet_);
    const Condition condition = buildCondition(*this, criteria);
    last_ = criteria;
    for (std::size_t i = 0; i < condition.dates.size(); ++i) {
        const std::string name = kDateParamPrefix + std::to_string(i + 1);
        db::Param* param = dataSet.params().find(name);
        if (!param) param = &dataSet.params().add(name, DataType::DateTime);
        param->setAsDateTime(condition.dates[i]);
    }
    Zquery(condition.text);
}

void TZSDBQbe::Click() {
    if (!askCriteria || !dataSet_) return;
    std::vector<Criterion> criteria = last_;
    if (askCriteria(*this, criteria)) apply(criteria);
}

}  // namespace zd::suite

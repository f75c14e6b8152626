#include "suite/services/qbe.h"

#include <array>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::suite {

namespace {

// Every value travels as a typed parameter, never as SQL text; these are their names in the
// condition text, numbered from 1 in the order of the criteria.
constexpr const char* kValueParamPrefix = "QBE_VALOR_";

struct BoundValue {
    DataType type;
    Value value;
};

struct Condition {
    std::string text;
    std::vector<BoundValue> values;  // the value of parameter kValueParamPrefix + (i + 1)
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

// The value of one criterion as its field's kind of value; the text typed for a text field.
BoundValue boundValue(const TZSDBQbe& qbe, const db::Field& field, const std::string& value) {
    const DataType type = field.dataType();
    if (isTextType(type)) return {DataType::String, Value(value)};
    if (isIntegerType(type)) {
        const auto number = tryTextToInt(value);
        if (!number) throw notAValue(field, value);
        return {DataType::LargeInt, Value(*number)};
    }
    if (isFloatType(type)) {
        const auto number = tryTextToFloat(value);
        if (!number) throw notAValue(field, value);
        return {DataType::Float, Value(*number)};
    }
    if (type == DataType::DateTime) {
        const auto date = parseDate(trim(value), qbe.dateFormat);
        if (!date) throw notAValue(field, value);
        return {DataType::DateTime, Value(*date)};
    }
    if (type == DataType::Boolean) {
        const std::string answer = upperCase(trim(value));
        if (answer == "S" || answer == "TRUE") return {DataType::Boolean, Value(true)};
        if (answer == "N" || answer == "FALSE") return {DataType::Boolean, Value(false)};
        throw notAValue(field, value);
    }
    throw Error("El campo " + field.displayLabel() + " no admite condiciones de consulta");
}

// The marker of a value in the condition. Numbers are cast to the widest type of their kind
// so that a backend that types the parameter after the column (PostgreSQL) neither rounds
// 2.5 for a SMALLINT column nor refuses a number out of the column's range.
std::string marker(const BoundValue& value, std::size_t number) {
    const std::string name = ":" + std::string(kValueParamPrefix) + std::to_string(number);
    if (value.type == DataType::LargeInt) return "CAST(" + name + " AS BIGINT)";
    if (value.type == DataType::Float) return "CAST(" + name + " AS FLOAT)";
    return name;
}

// One criterion as SQL: the field name comes from the dataset, the operator from a fixed
// list and the value is a parameter, so nothing the user typed is taken as SQL.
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

    condition.values.push_back(boundValue(qbe, *field, value));
    const std::string valueMarker = marker(condition.values.back(), condition.values.size());
    const std::string& column = field->name();
    if (isTextType(type) && qbe.SQLUpperCase)
        // The backend's UPPER on both sides, so that letters it does not upper-case
        // (accented ones, on some backends) still compare equal.
        return "UPPER(" + column + ") " + op + " UPPER(" + valueMarker + ")";
    return column + " " + op + " " + valueMarker;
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
    for (std::size_t i = 0; i < condition.values.size(); ++i) {
        const std::string name = kValueParamPrefix + std::to_string(i + 1);
        const BoundValue& bound = condition.values[i];
        db::Param* param = dataSet.params().find(name);
        if (!param) param = &dataSet.params().add(name, bound.type);
        param->setDataType(bound.type);  // a name left by earlier criteria of another type
        param->setValue(bound.value);
    }
    Zquery(condition.text);
}

void TZSDBQbe::Click() {
    if (!askCriteria || !dataSet_) return;
    std::vector<Criterion> criteria = last_;
    if (askCriteria(*this, criteria)) apply(criteria);
}

}  // namespace zd::suite

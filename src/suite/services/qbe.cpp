#include "suite/services/qbe.h"

#include <array>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/plain_text.h"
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
    const std::string code = TZSDBQbe::operatorCode(op);
    if (code.empty()) throw Error("Operador de consulta no válido: '" + op + "'");
    return code;
}

const char* operatorWords(const std::string& code) {
    for (const TZSDBQbe::Operator& op : TZSDBQbe::operators())
        if (code == op.code) return op.words;
    return "";
}

bool isTextOperator(const std::string& code) {
    return code == "CONTIENE" || code == "EMPIEZA" || code == "LIKE";
}

// A text expression folded by the server as plainText folds the value: the accents dropped
// (TRANSLATE, the same on both backends), then upper case.
std::string plainSql(const std::string& expression) {
    return "UPPER(TRANSLATE(" + expression + ", " + sqlQuoted(kAccentedLetters) + ", " +
           sqlQuoted(kPlainLetters) + "))";
}

// `subject` compared with the value's marker as the operator says.
std::string textComparison(const TZSDBQbe& qbe, const std::string& subject, const std::string& op,
                           const std::string& marker) {
    const std::string compared = qbe.SQLUpperCase ? plainSql(subject) : subject;
    if (op == "CONTIENE" || op == "EMPIEZA") return compared + " LIKE " + marker + " ESCAPE '\\'";
    return compared + " " + op + " " + marker;
}

// %, _ and the escape character itself taken literally in a LIKE pattern escaped by '\'.
std::string likeEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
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

// A criterion on a linked field: its condition around the comparison with its columns.
std::string linkedCriterionText(const TZSDBQbe& qbe, const TZSDBQbe::LinkedField& field,
                                const TZSDBQbe::Criterion& criterion, Condition& condition) {
    const std::string op = normalisedOperator(criterion.op);
    if (trim(criterion.value).empty()) throw Error("Falta el valor para el campo " + field.label);
    condition.values.push_back({DataType::String, Value(qbe.boundText(criterion))});
    const std::string valueMarker = marker(condition.values.back(), condition.values.size());
    std::string match;
    for (const std::string& column : field.columns) {
        if (!match.empty()) match += op == "<>" ? " AND " : " OR ";
        match += textComparison(qbe, column, op, valueMarker);
    }
    std::string text = field.condition;
    if (const std::size_t at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, "(" + match + ")");
    return text;
}

// One criterion as SQL: the field name comes from the dataset (or a linked field the
// program declared), the operator from a fixed list and the value is a parameter, so
// nothing the user typed is taken as SQL.
std::string criterionText(const TZSDBQbe& qbe, const TZSDBQbe::Criterion& criterion,
                          Condition& condition) {
    if (const TZSDBQbe::LinkedField* linked = qbe.findLinkedField(trim(criterion.field)))
        return linkedCriterionText(qbe, *linked, criterion, condition);
    const db::Field* field = qbe.dataSet()->findField(trim(criterion.field));
    if (!field || field->kind() != db::FieldKind::Data)
        throw Error("El campo '" + criterion.field + "' no existe en la consulta");
    const std::string op = normalisedOperator(criterion.op);
    const std::string& value = criterion.value;
    if (trim(value).empty()) throw Error("Falta el valor para el campo " + field->displayLabel());
    const DataType type = field->dataType();
    if (isTextOperator(op) && !isTextType(type))
        throw Error("\"" + std::string(operatorWords(op)) +
                    "\" solo se aplica a campos de texto (" + field->displayLabel() + ")");

    if (isTextType(type)) {
        condition.values.push_back({DataType::String, Value(qbe.boundText(criterion))});
        return textComparison(qbe, field->name(), op,
                              marker(condition.values.back(), condition.values.size()));
    }
    condition.values.push_back(boundValue(qbe, *field, value));
    return field->name() + " " + op + " " +
           marker(condition.values.back(), condition.values.size());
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

const std::vector<TZSDBQbe::Operator>& TZSDBQbe::operators() {
    static const std::vector<Operator> list = {
        {"CONTIENE", "contiene", true}, {"EMPIEZA", "empieza por", true},
        {"=", "es igual a", false},     {"<>", "es distinto de", false},
        {"<", "es menor que", false},   {"<=", "es menor o igual que", false},
        {">", "es mayor que", false},   {">=", "es mayor o igual que", false},
        {"LIKE", "se parece a", true},
    };
    return list;
}

std::string TZSDBQbe::operatorCode(const std::string& op) {
    const std::string given = trim(op);
    for (const Operator& known : operators())
        if (upperCase(given) == known.code || lowerCase(given) == known.words) return known.code;
    return {};
}

const TZSDBQbe::LinkedField* TZSDBQbe::findLinkedField(const std::string& name) const {
    for (const LinkedField& field : linked_)
        if (sameText(field.name, name)) return &field;
    return nullptr;
}

std::vector<TZSDBQbe::Choice> TZSDBQbe::fieldChoices() const {
    std::vector<Choice> choices;
    for (const LinkedField& field : linked_) choices.push_back({field.name, field.label, true});
    if (!dataSet_) return choices;
    const auto offered = [this](const std::string& name) -> const db::Field* {
        const db::Field* f = dataSet_->findField(name);
        return f && f->kind() == db::FieldKind::Data ? f : nullptr;
    };
    const auto add = [&choices](const db::Field& f) {
        for (const Choice& c : choices)
            if (sameText(c.name, f.name())) return;
        choices.push_back({f.name(), f.displayLabel(), isTextType(f.dataType())});
    };
    for (const std::string& name : leadingFields)
        if (const db::Field* f = offered(name)) add(*f);
    const auto trailing = [this](const std::string& name) {
        for (const std::string& t : trailingFields)
            if (sameText(t, name)) return true;
        return false;
    };
    for (int i = 0; i < dataSet_->fieldCount(); ++i) {
        const db::Field& f = dataSet_->field(i);
        if (f.kind() == db::FieldKind::Data && f.visible() && !trailing(f.name())) add(f);
    }
    for (const std::string& name : trailingFields)
        if (const db::Field* f = offered(name)) add(*f);
    return choices;
}

std::string TZSDBQbe::boundText(const Criterion& criterion) const {
    const std::string op = operatorCode(criterion.op);
    std::string text = op == "LIKE" ? criterion.value : trim(criterion.value);
    if (SQLUpperCase) text = plainText(text);
    if (op == "CONTIENE") return "%" + likeEscaped(text) + "%";
    if (op == "EMPIEZA") return likeEscaped(text) + "%";
    return text;
}

std::string TZSDBQbe::criteriaText(const std::vector<Criterion>& criteria) const {
    std::string text;
    for (const Criterion& c : criteria) {
        std::string label = c.field;
        if (const LinkedField* linked = findLinkedField(trim(c.field)))
            label = linked->label;
        else if (const db::Field* f = dataSet_ ? dataSet_->findField(trim(c.field)) : nullptr)
            label = f->displayLabel();
        const std::string code = operatorCode(c.op);
        if (!text.empty()) text += " y ";
        text +=
            label + " " + (code.empty() ? c.op : operatorWords(code)) + " «" + trim(c.value) + "»";
    }
    return text;
}

void TZSDBQbe::criteriaChanged() {
    if (onCriteriaChanged) onCriteriaChanged(*this);
}

void TZSDBQbe::Inicializar(bool reset) {
    base_ = requireDataSet(dataSet_).commandText();
    if (reset && !last_.empty()) {
        last_.clear();
        criteriaChanged();
    }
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
    // Reopening drops a pending edit: it is saved first (a refusal leaves here, nothing
    // changed), or let go when nothing was changed.
    if (dataSet.isEditing()) dataSet.checkBrowseMode();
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
    criteriaChanged();
}

void TZSDBQbe::Click() {
    if (!askCriteria || !dataSet_) return;
    std::vector<Criterion> criteria = last_;
    if (askCriteria(*this, criteria)) apply(criteria);
}

}  // namespace zd::suite

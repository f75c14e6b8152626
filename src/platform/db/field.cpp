/*
 * Converts, checks and formats the value of one dataset column, while the value itself is read
 * from and written through the owning dataset. Reads go through current(), which the texts and
 * typed getters share. A text being set goes to the set-text handler, or through setAsString,
 * valueOfText and parseText to setValue, which hands it to the dataset. valueToAssign applies the
 * same normalising rules without assigning.
 */
#include "platform/db/field.h"

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/field_values.h"

namespace zd::db {

namespace {

// Text and Unknown types keep the text whole, blanks included. The others are trimmed first, so
// for an integer field " 12 " gives 12 and "   " gives null rather than an error.
Value parseText(const std::string& text, DataType type, const std::string& label) {
    if (isTextType(type) || type == DataType::Unknown) return Value(text);
    const std::string trimmed = trim(text);
    if (trimmed.empty()) return Value();
    const auto refuse = [&](const char* what) {
        return Error("'" + text + "' no es " + what + " para el campo '" + label + "'");
    };
    if (isIntegerType(type)) {
        if (auto n = tryTextToInt(trimmed)) return Value(*n);
        throw refuse("un número entero válido");
    }
    if (isFloatType(type)) {
        if (auto x = tryTextToFloat(trimmed)) return Value(*x);
        throw refuse("un número válido");
    }
    if (type == DataType::DateTime) return Value(textToDateTime(trimmed));
    if (type == DataType::Boolean) {
        if (sameText(trimmed, "True") || sameText(trimmed, "S")) return Value(true);
        if (sameText(trimmed, "False") || sameText(trimmed, "N")) return Value(false);
        throw refuse("un valor lógico válido");
    }
    return Value(text);
}

}  // namespace

Field::Field(DataSet& owner, FieldDef def, int index)
    : owner_(owner), def_(std::move(def)), index_(index) {}

bool Field::madeFrom(const std::string& name, DataType type, int size) const {
    // The name is compared exactly, case included, unlike the sameText comparisons used elsewhere.
    return def_.type == type && def_.size == size && def_.name == name;
}

// Name, type and width stay as they are, being what madeFrom compares; labels, flags, the lookup
// dataset, the tag and the handlers go back to their defaults.
void Field::renew() {
    def_.label.clear();
    def_.required = false;
    def_.readOnly = false;
    def_.visible = true;
    def_.inKey = false;
    def_.currency = false;
    def_.lookupDataSet = nullptr;
    tag = 0;
    // Only handlers set are let go: assigning an empty handler is work of its own.
    if (onValidate) onValidate = nullptr;
    if (onChange) onChange = nullptr;
    if (onGetText) onGetText = nullptr;
    if (onSetText) onSetText = nullptr;
}

const std::string& Field::displayLabel() const {
    return def_.label.empty() ? def_.name : def_.label;
}

const Value& Field::current() const {
    return owner_.readField(*this);
}

void Field::setValue(const Value& v) {
    owner_.assignField(*this, v);
}

void Field::setAsString(const std::string& text) {
    setValue(valueOfText(text));
}

Value Field::valueToAssign(const Value& v) const {
    // Calculated, lookup and read-only fields are refused before any conversion, so this error
    // comes ahead of a conversion error.
    if (def_.kind != FieldKind::Data || def_.readOnly) throw errors::fieldReadOnly(displayLabel());
    return normalizeFieldValue(def_, v);
}

Value Field::valueToAssign(Value&& v) const {
    if (def_.kind != FieldKind::Data || def_.readOnly) throw errors::fieldReadOnly(displayLabel());
    return normalizeFieldValue(def_, std::move(v));
}

Value Field::valueOfText(const std::string& text) const {
    return parseText(text, def_.type, displayLabel());
}

std::string Field::displayText() const {
    if (!onGetText) return defaultText(true);
    std::string text;
    // The handler runs from a copy, so it may replace or clear onGetText while running without
    // destroying the function being executed.
    auto handler = onGetText;
    handler(*this, text, true);
    return text;
}

std::string Field::editText() const {
    if (!onGetText) return defaultText(false);
    std::string text;
    auto handler = onGetText;
    handler(*this, text, false);
    return text;
}

void Field::setText(const std::string& text) {
    if (!onSetText) {
        setAsString(text);
        return;
    }
    // Copied for the same reason as in displayText.
    auto handler = onSetText;
    handler(*this, text);
}

std::string Field::defaultText(bool display) const {
    const Value& v = current();
    // Null is settled before the typed conversions below and shows as an empty text.
    if (v.isNull()) return {};
    if (def_.type == DataType::DateTime) return dateTimeToText(v.asDateTime());
    if (display && isCurrency()) return formatCurrency(v.asFloat());
    return v.asString();
}

}  // namespace zd::db

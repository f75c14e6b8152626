/*
 * Builds a new line as a vector of values, using the line set only for its field definitions.
 * LineLayout decides where each field's value sits, and PlainLine reads and writes through those
 * places. Each entry goes through enter, which normalises, checks and then stores; a check may set
 * further fields, which come back through enter themselves. Once the cells are in, teachingLine
 * reads the values for the clash check and takeColumns moves them out, so it must come last.
 */
#include "module/lines/line_entry.h"

#include <utility>

#include "platform/core/error.h"
#include "platform/db/dataset.h"

namespace zd::module {

LineLayout::LineLayout(const db::DataSet& set) : lines(set), postColumns(set.postColumnCount()) {
    // Calculated fields are numbered after the posted columns: with 20 posted columns those hold
    // places 0 to 19 and the first calculated field gets 20. takeColumns relies on this to cut
    // them off.
    std::size_t calculated = postColumns;
    for (int i = 0; i < lines.fieldCount(); ++i) {
        const std::string& name = lines.field(i).name();
        checks.push_back(LineRules::lineCheckOf(name));
        textRules.push_back(LineRules::hasLineTextRule(name));
        const int column = lines.postColumnOf(i);
        places.push_back(column >= 0 ? static_cast<std::size_t>(column) : calculated++);
        placeByName_.try_emplace(name, places.back());  // the first of a name, as the set
    }
    for (std::size_t i = 0; i < kTeachingLineFields.size(); ++i) {
        const std::optional<std::size_t> place = placeOf(kTeachingLineFields[i]);
        // No field has exactly this name, so the set's own lookup finds it, and its index leads to
        // the place.
        teachingPlaces[i] = place ? *place
                                  : places.at(static_cast<std::size_t>(
                                        lines.fieldByName(kTeachingLineFields[i]).index()));
    }
}

std::optional<std::size_t> LineLayout::placeOf(std::string_view name) const {
    const auto found = placeByName_.find(name);
    if (found == placeByName_.end()) return std::nullopt;
    return found->second;
}

PlainLine::PlainLine(LineRules& rules, const LineLayout& layout, std::vector<Value> values)
    : rules_(rules), layout_(layout), values_(std::move(values)) {}

std::vector<Value> PlainLine::newLine(LineRules& rules, const LineLayout& layout) {
    // There is one check entry per field, null ones included, so this makes one null value per
    // field.
    PlainLine line(rules, layout, std::vector<Value>(layout.checks.size()));
    rules.newLineDefaults(line);
    return std::move(line.values_);
}

std::vector<Value> PlainLine::copyOf(const std::vector<Value>& line) {
    std::vector<Value> copy(line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        if (!line[i].isNull()) copy[i] = line[i];
    return copy;
}

Value PlainLine::value(const std::string& field) const {
    return value(std::string_view(field));
}

Value PlainLine::value(std::string_view field) const {
    if (const std::optional<std::size_t> place = layout_.placeOf(field)) return values_.at(*place);
    return values_.at(layout_.places.at(
        static_cast<std::size_t>(layout_.lines.fieldByName(std::string(field)).index())));
}

void PlainLine::set(const std::string& field, const Value& value) {
    enter(layout_.lines.fieldByName(field), value);
}

// The value is stored only after its check, so a refusal leaves the field as it was. While the
// check runs, the line still holds the field's old value: a check must take the new one from its
// argument, not from the line.
void PlainLine::enter(const db::Field& field, Value value) {
    const auto index = static_cast<std::size_t>(field.index());
    Value proposed = field.valueToAssign(std::move(value));
    if (const LineRules::LineCheck check = layout_.checks.at(index))
        (rules_.*check)(proposed, *this);
    values_.at(layout_.places.at(index)) = std::move(proposed);
}

std::vector<Value> PlainLine::takeColumns() {
    // Drops the calculated fields, which sit past the posted columns.
    values_.resize(layout_.postColumns);
    return std::move(values_);
}

// The pointers lead into values_ and serve only this call; nothing is copied to gather them.
TeachingLine PlainLine::teachingLine() const {
    std::array<const Value*, kTeachingLineFields.size()> fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = &values_.at(layout_.teachingPlaces[i]);
    return teachingLineOf(fields);
}

void PlainLine::enterText(const db::Field& field, const std::string& text) {
    if (!layout_.textRules.at(static_cast<std::size_t>(field.index()))) {
        enter(field, field.valueOfText(text));
        return;
    }
    // A text that gives no value leaves the field unchanged and runs no check.
    if (std::optional<Value> value = LineRules::lineTextValue(field.name(), text))
        enter(field, std::move(*value));
}

}  // namespace zd::module

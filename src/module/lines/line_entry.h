#pragma once
// A batch's new line built as typing it into the line set would build it, without the set:
// a value per field of the set (the plain line), started from the defaults of a new line and
// completed cell by cell through the same rules (LineRules, line_values.h) — each value
// normalised as its field would store it (db::Field::valueToAssign), checked, and completed
// with what its check computes. The line set is only read (its fields); nothing of it runs.
// What the plain line does not build, because nothing of it is stored: the calculated names,
// which the set computes for the stored lines when they are first read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "module/lines/line_batch.h"
#include "module/lines/line_rules.h"
#include "module/lines/line_values.h"
#include "module/lines/teaching_line.h"

namespace zd::db {
class DataSet;
class Field;
}  // namespace zd::db

namespace zd::module {

// The line set's fields with their rules, found once for a batch; the set must keep its
// fields while it is used.
struct LineLayout {
    explicit LineLayout(const db::DataSet& lines);
    const db::DataSet& lines;
    std::vector<LineRules::LineCheck> checks;  // by field index; null: none
    std::vector<bool> textRules;               // by field index: LineRules::hasLineTextRule
    // By field index: the place of its value in a plain line — the columns the set posts
    // first, in their order (DataSet::postColumnOf), then the calculated fields.
    std::vector<std::size_t> places;
    std::size_t postColumns = 0;
    // The places of kTeachingLineFields, in their order.
    std::array<std::size_t, kTeachingLineFields.size()> teachingPlaces{};
    // The place of the field of that exact name; nullopt for a name the set does not
    // declare so (DataSet::fieldByName finds it, in another case, or refuses it).
    std::optional<std::size_t> placeOf(std::string_view name) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> placeByName_;
};

class PlainLine final : public LineValues {
public:
    // `values`: one per field of the set, in the layout's places (a new line's, newLine
    // below).
    PlainLine(LineRules& rules, const LineLayout& layout, std::vector<Value> values);
    // The values of a new line of the current header: its defaults.
    static std::vector<Value> newLine(LineRules& rules, const LineLayout& layout);
    // A copy of such values for each line of a batch: the nulls, most of a new line's values,
    // made rather than copied.
    static std::vector<Value> copyOf(const std::vector<Value>& line);

    Value value(const std::string& field) const override;
    Value value(std::string_view field) const;
    void set(const std::string& field, const Value& value) override;
    // A field's entry as typing it does: Field::setValue and Field::setText.
    void enter(const db::Field& field, Value value);
    void enterText(const db::Field& field, const std::string& text);
    // The line as the set posts it (DataSet::addColumnsToPost): the values of its columns,
    // taken out of the plain line, which is left without values.
    std::vector<Value> takeColumns();
    // What the clash check reads of the line (teaching_line.h), read where the values are.
    TeachingLine teachingLine() const;
    // The value at a place of the layout.
    const Value& at(std::size_t place) const { return values_.at(place); }

private:
    LineRules& rules_;
    const LineLayout& layout_;
    std::vector<Value> values_;
};

// A draft's cell entered into a plain line's field.
class PlainCellInput final : public CellInput {
public:
    PlainCellInput(PlainLine& line, const db::Field& field) : line_(line), field_(field) {}
    const db::Field& field() const override { return field_; }
    void assign(const Value& value) override { line_.enter(field_, value); }
    void typeText(const std::string& text) override { line_.enterText(field_, text); }

private:
    PlainLine& line_;
    const db::Field& field_;
};

}  // namespace zd::module

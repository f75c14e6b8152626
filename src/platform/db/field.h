#pragma once
// A field of a dataset: one column of the current record.
//
// Reading a field reads the dataset's current record (inside OnValidate the field being
// validated reads as the proposed value; inside OnCalcFields calculated fields read what
// has been set so far). Writing goes through DataSet::assignField (see dataset.h): it needs
// edit or insert state (calculated fields: calc state), runs OnValidate, stores, recalcs,
// runs OnChange and notifies data sources.
//
// Text values longer than the field's width are cut silently; an empty text is stored as
// null. Integers are narrowed to the field's size with a range check.
#include <functional>
#include <string>

#include "platform/core/data_type.h"
#include "platform/core/value.h"

namespace zd::db {

class DataSet;

enum class FieldKind { Data, Calculated, Lookup };

struct FieldDef {
    std::string name;
    DataType type = DataType::String;
    int size = 0;  // width in characters for text types
    FieldKind kind = FieldKind::Data;
    std::string label;  // display label; the name when empty
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    bool inKey = false;     // key field for the update statements
    bool currency = false;  // Float shown as currency (DataType::Money implies it)
    // Calculated fields: the fields ("A;B", data or calculated) whose change recomputes this
    // one while a record is edited; empty: a change of any data field does. A value that
    // depends on something outside the row (another table) is refreshed by
    // DataSet::recalculate. Lookup fields depend on their keyFields.
    std::string dependsOn;
    // Lookup fields: the value of lookupResultField of the row of lookupDataSet whose
    // lookupKeyFields equal this dataset's keyFields (names separated by ";").
    DataSet* lookupDataSet = nullptr;
    std::string keyFields, lookupKeyFields, lookupResultField;
};

class Field {
public:
    Field(DataSet& owner, FieldDef def, int index);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& name() const { return def_.name; }
    DataType dataType() const { return def_.type; }
    int size() const { return def_.size; }
    FieldKind kind() const { return def_.kind; }
    int index() const { return index_; }
    DataSet& dataSet() { return owner_; }
    const DataSet& dataSet() const { return owner_; }
    const FieldDef& def() const { return def_; }

    const std::string& displayLabel() const;  // label, or the name when it has none
    void setDisplayLabel(std::string label) { def_.label = std::move(label); }
    bool required() const { return def_.required; }
    void setRequired(bool v) { def_.required = v; }
    bool readOnly() const { return def_.readOnly; }
    void setReadOnly(bool v) { def_.readOnly = v; }
    bool visible() const { return def_.visible; }
    void setVisible(bool v) { def_.visible = v; }
    bool inKey() const { return def_.inKey; }
    // The dataset a lookup field reads (set before it is first read; not owned).
    void setLookupDataSet(DataSet* dataSet) { def_.lookupDataSet = dataSet; }
    bool isCurrency() const { return def_.currency || def_.type == DataType::Money; }
    int tag = 0;

    // Reading.
    Value value() const { return current(); }
    bool isNull() const { return current().isNull(); }
    std::string asString() const { return current().asString(); }
    std::int64_t asInteger() const { return current().asInteger(); }
    double asFloat() const { return current().asFloat(); }
    DateTime asDateTime() const { return current().asDateTime(); }
    bool asBool() const { return current().asBool(); }

    // Writing (see the header comment). setAsString converts the text to the field's type
    // (Spanish conversion error when it cannot) without the set-text handler.
    void setValue(const Value& v);
    void setAsString(const std::string& text);
    void clear() { setValue(Value()); }
    // For a row built outside the set (DataSet::addRowToPost with a record): the value that
    // setValue(v) would hand to OnValidate and store — normalised to the field (field_values.h)
    // — refused as setValue refuses it for a field that is not a data field or is read-only.
    // Nothing is assigned and no event runs.
    Value valueToAssign(const Value& v) const;
    Value valueToAssign(Value&& v) const;  // the same, a text kept rather than copied
    // The value setAsString(text) would assign: the text converted to the field's type, with
    // its Spanish conversion error.
    Value valueOfText(const std::string& text) const;

    // Texts. displayText/editText run onGetText when set (display = true / false);
    // otherwise the default text: date-times by dateTimeToText, currency fields by
    // formatCurrency (display only), others by asString. setText runs onSetText when set,
    // otherwise setAsString.
    std::string displayText() const;
    std::string editText() const;
    void setText(const std::string& text);

    // Events.
    std::function<void(Field&)> onValidate;  // throw zd::Error to refuse
    std::function<void(Field&)> onChange;
    std::function<void(const Field&, std::string& text, bool display)> onGetText;
    std::function<void(Field&, const std::string& text)> onSetText;

private:
    friend class DataSet;  // renumbers fields when a client dataset adds or drops its columns
    std::string defaultText(bool display) const;
    // The value read, not copied: valid until the record or the dataset next changes.
    const Value& current() const;
    // For a field made from a server column and kept across a close: whether it was made from
    // a column of this name, type and width, and then back to the state it was made in.
    bool madeFrom(const std::string& name, DataType type, int size) const;
    void renew();

    DataSet& owner_;
    FieldDef def_;
    int index_;
};

}  // namespace zd::db

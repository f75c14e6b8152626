#pragma once
// The values of one schedule line as the line rules read and complete them while it is
// entered (LineRules: the defaults of a new line, the field checks and what they compute).
// Two lines implement it: the line set's current record while the clerk types (RecordLine,
// below: every read and write goes through the set's fields and events), and the plain line
// a batch fills without the set (PlainLine, line_entry.h). Each rule is written once over
// this interface, so that a batch line is checked and completed exactly as a typed one.
#include <string>

#include "platform/core/value.h"

namespace zd::db {
class DataSet;
}

namespace zd::module {

class LineValues {
public:
    // A field of the line by its name in the line set (lines_fields.cpp).
    virtual Value value(const std::string& field) const = 0;
    // Enters a value into a field as assigning it would: normalised to the field, through
    // its check (zd::Error refuses it, the field keeping its value).
    virtual void set(const std::string& field, const Value& value) = 0;

protected:
    ~LineValues() = default;
};

// The line set's current record (insert or edit state): a read is the field's value (the
// proposed value inside the field's own check), a write the field's assignment with every
// event the set runs.
class RecordLine final : public LineValues {
public:
    explicit RecordLine(db::DataSet& lines) : lines_(lines) {}
    Value value(const std::string& field) const override;
    void set(const std::string& field, const Value& value) override;

private:
    db::DataSet& lines_;
};

}  // namespace zd::module

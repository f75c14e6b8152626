#pragma once
// How a field holds and compares its values. Pure functions, shared by assignment, open,
// sort, locate and lookup.
#include "platform/core/data_type.h"
#include "platform/core/value.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd::db {

// The value as a field of `def` stores it: converted to its type (see zd::coerce; an
// Unknown type keeps the value as it is), text cut to the width in characters, an empty
// text made null. Throws zd::Error when the value cannot be converted.
Value normalizeFieldValue(const FieldDef& def, const Value& v);
// The same, taking the value: a text already of a text field's kind is kept, not copied.
Value normalizeFieldValue(const FieldDef& def, Value&& v);

// A searched value as compared with a field of `def`: converted to its type, an empty text
// made null, but never cut (a longer text matches no stored value exactly).
Value searchValue(const FieldDef& def, const Value& v);

// Order of two stored values of a field of type `type`: compareValues, except that
// fixed-width texts compare without regard to trailing blanks. Never throws.
int compareFieldValues(DataType type, const Value& a, const Value& b);

// Whether a stored value matches a searched one (already normalised to the field's type)
// under the locate options. Case-insensitive and partial matching apply to texts only;
// every other comparison is exact (compareFieldValues). Never throws.
bool locateMatches(DataType type, const Value& stored, const Value& wanted,
                   const LocateOptions& options);

}  // namespace zd::db

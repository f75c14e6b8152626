#pragma once
// The one way the data module declares a dataset's fields:
//     field("COD_EMPR", kSmallInt).labelled("Código Empresa").required().key()
// field(name, type, size) is a visible data field of that type (size: the width of a text
// type, else 0) with no label, not required and not in the key; each step sets one property
// and the result converts to db::FieldDef.
#include <string>

#include "platform/core/data_type.h"
#include "platform/db/field.h"

namespace zd::module {

class FieldDeclaration {
public:
    FieldDeclaration(std::string name, DataType type, int size);

    FieldDeclaration labelled(std::string label) const;
    FieldDeclaration required() const;
    FieldDeclaration key() const;     // a key field of the update statements
    FieldDeclaration hidden() const;  // no column in the grids that show all fields
    // Recomputed while editing when one of the fields `dependsOn` names ("A;B") changes.
    FieldDeclaration calculated(std::string dependsOn) const;
    // The value of `resultField` of the row of the lookup dataset (linked later) whose
    // `lookupKeys` equal this dataset's `keys` (names separated by ";").
    FieldDeclaration lookup(std::string keys, std::string lookupKeys,
                            std::string resultField) const;

    // Implicit: the declaration tables are lists of db::FieldDef.
    operator db::FieldDef() const { return def_; }

private:
    db::FieldDef def_;
};

inline FieldDeclaration field(std::string name, DataType type, int size = 0) {
    return FieldDeclaration(std::move(name), type, size);
}

// Short names of the field types, for the declaration tables.
namespace field_types {
inline constexpr DataType kSmallInt = DataType::SmallInt;
inline constexpr DataType kInteger = DataType::Integer;
inline constexpr DataType kFloat = DataType::Float;
inline constexpr DataType kMoney = DataType::Money;
inline constexpr DataType kString = DataType::String;
inline constexpr DataType kFixedString = DataType::FixedString;
inline constexpr DataType kDateTime = DataType::DateTime;
}  // namespace field_types

}  // namespace zd::module

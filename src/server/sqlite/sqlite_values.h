#pragma once
// Moving values between the system's Value and SQLite statements.
//
// Binding: null → NULL, boolean → 0/1, integer → INTEGER, float → REAL, text → TEXT (or a
// BLOB of its bytes when asBlob), date-time → REAL day count.
// Reading, by the column's declared type (see declared_type.h): fixed-width text comes back
// blank-padded to its width; integer types as integers (a whole REAL too); float and money as
// floats; date-time numbers as Value::DateTime; BLOBs as text holding their bytes. A value the
// declared type does not fit (text in a numeric column) comes back as it is stored.
#include <sqlite3.h>

#include "platform/core/value.h"
#include "server/sql/declared_type.h"

namespace zd::server {

// Throws zd::Error (serverError) when SQLite refuses the binding. SQLite keeps a copy of a
// text.
void bindValue(sqlite3_stmt* statement, int index, const Value& value, bool asBlob = false);
// The same for a value that stays alive, unchanged, until the statement is reset or its
// bindings cleared (its StatementUse ends): a text is bound where it lies, not copied.
void bindKeptValue(sqlite3_stmt* statement, int index, const Value& value, bool asBlob = false);

Value readColumn(sqlite3_stmt* statement, int column, const DeclaredType& declared);

}  // namespace zd::server

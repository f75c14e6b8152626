#pragma once
// Stores one client change in its table, touching exactly the row it was fetched as.
//
// - Insert: INSERT of the fields whose current value is not null; the result carries the new
//   row's identity.
// - Update: UPDATE of the changed fields WHERE rowid = <the fetched row> AND every field
//   given IS its original value (compared with the column's collation, so fixed-width text
//   ignores trailing blanks). With no changed field the row is only checked.
// - Delete: DELETE WHERE rowid = <the fetched row> AND the same original values.
// When no row matches (changed or removed by another user since it was read) the apply is
// refused with "El registro fue modificado o eliminado por otro usuario desde que se
// consultó. Vuelva a consultar los datos." and nothing is changed.
//
// The table and every field name must exist in the database's schema (case-insensitive,
// each field once); they are quoted as identifiers, so a change never alters what the
// statement does. Fixed-width text is stored without trailing blanks; a text longer than its
// column's width is refused with a Spanish message. Each apply runs in one WriteScope: its own
// transaction, or a savepoint inside an open one (not for a table without triggers, whose
// change is one statement on one row that SQLite undoes whole when it fails).
//
// rowsAffected counts the rows matched (1 on success). On a table with triggers, an insert or
// update then reads the row back in the same transaction (ApplyResult::stored).
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "platform/connection/connection.h"
#include "server/sql/change_shapes.h"
#include "server/sql/change_statement.h"
#include "server/sqlite/sqlite_table_schema.h"
#include "server/sqlite/statement_cache.h"

namespace zd::server {

// The change shapes of this backend's dialect, for one connection to keep.
ChangeShapes sqliteChangeShapes();

// The table's layout comes from `layouts` (read once per connection), the statement's shape
// from `shapes` (made by sqliteChangeShapes, kept per connection).
ApplyResult applyChange(sqlite3* db, StatementCache& statements, TableLayouts& layouts,
                        ChangeShapes& shapes, const Change& change, std::string_view provider);

// The rows of a batch of inserts under one WriteScope, in order, each stored as applyChange
// stores its insert; rows with their nulls in the same columns share one prepared statement
// (change_statement.h's InsertShape). A refusal rolls the scope back and raises, with the
// index of the row refused in `refusedAt` (when given). Returns each row's identity.
std::vector<std::int64_t> insertRows(sqlite3* db, StatementCache& statements, TableLayouts& layouts,
                                     ChangeShapes& shapes, const NewRows& rows,
                                     std::string_view provider, std::size_t* refusedAt);

}  // namespace zd::server

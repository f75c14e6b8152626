#pragma once
// Binding a query's parameters and collecting its rows.
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "platform/connection/connection.h"
#include "server/sql/declared_type.h"

namespace zd::server {

// Binds every named marker (":name", "@name", "$name") of the statement to the parameter of
// the same name, compared case-insensitively; a marker without a parameter, and a
// positional "?", bind null. Parameters no marker names are ignored. `kept`: the parameters
// stay alive, unchanged, until the statement's use ends (bindKeptValue), and texts are not
// copied.
void bindParams(sqlite3_stmt* statement, const std::vector<Param>& params, bool kept = false);
// The statement's parameter markers by position (less one), their names without the prefix;
// empty for a positional "?". Fixed for a statement's text.
std::vector<std::string> markerNames(sqlite3_stmt* statement);
// bindParams with the statement's markers as markerNames gave them (kept by the caller for
// its text), not asked of the statement again.
void bindParams(sqlite3_stmt* statement, const std::vector<std::string>& markers,
                const std::vector<Param>& params, bool kept);

// The declared types of the statement's first `count` result columns.
std::vector<DeclaredType> declaredColumns(sqlite3_stmt* statement, int count);

// The statement's first declared.size() result columns: their names and declared types.
std::vector<Column> namedColumns(sqlite3_stmt* statement,
                                 const std::vector<DeclaredType>& declared);

// Steps the statement to its end and puts its rows into `into`, in place of what it held
// (its storage reused: a caller that opens again keeps one). The first declared.size()
// columns are the result; when rowIdColumn >= 0 that column holds each row's identity,
// which goes to rowIds and not into the rows. Column types follow the declared types; a
// column without one (an expression) takes the kind of its first non-null value (integer →
// LargeInt, real → Float, text → String as wide as its longest value) and stays Unknown when
// every value is null. `named`, when given, is namedColumns of the statement, kept from an
// earlier run. updateTable is left as it was. Throws serverError naming the provider.
void collectRows(sqlite3_stmt* statement, const std::vector<DeclaredType>& declared,
                 int rowIdColumn, std::string_view provider, ResultSet& into,
                 const std::vector<Column>* named = nullptr);

// The same for a packet: steps at most maxRows rows, appending them to `into`; on the
// first packet also describes its columns (from the rows of that packet). Returns false
// once the statement has no rows left.
bool collectPacket(sqlite3_stmt* statement, const std::vector<DeclaredType>& declared,
                   int rowIdColumn, std::string_view provider, std::size_t maxRows,
                   bool firstPacket, ResultSet& into);

}  // namespace zd::server

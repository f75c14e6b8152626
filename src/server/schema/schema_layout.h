#pragma once
// What the module needs of a database's layout, checked when a connection opens
// (sqlite_layout.h, pg_layout.h): every table and column of the schema (schema.h), read from
// the schema text itself, and a layout version no newer than the module's. A database that
// lacks something is refused with "la base de datos no corresponde a esta versión del
// módulo" and what it lacks as the detail, instead of failing later at the first query that
// names it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/error.h"

namespace zd::server {

// Tables and their columns, upper-case.
using Layout = std::map<std::string, std::set<std::string>>;

struct LayoutGap {
    std::string table;
    std::string column;  // empty: the whole table is missing
};

// The layout of the current schema (worked out once).
const Layout& requiredLayout();

// What `existing` lacks of the required layout, by table name.
std::vector<LayoutGap> layoutGaps(const Layout& existing);

// Whether the gap is a table or column the module added after its first layout, so that a
// database lacking it can be brought up safely (the synchronisation history, the notes and
// their company).
bool addedByTheModule(const LayoutGap& gap);

// "falta la tabla NM_HSDOC; falta la columna NM_DDHOD.COD_FRAN" (at most ten, then how many
// more), followed by the versions when they differ.
std::string describeGaps(const std::vector<LayoutGap>& gaps, int databaseVersion);

// The refusal of a database whose layout does not fit ("No se pudo abrir la base de datos
// <named>: la base de datos no corresponde a esta versión del módulo"); logged with its detail.
Error layoutRefusal(const std::string& named, const std::string& detail);

}  // namespace zd::server

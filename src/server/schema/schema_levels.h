#pragma once
// The seven level codes of a schedule header (NM_DHODO.COD_NIV1 … COD_NIV7) kept true by the
// database itself. The module shows them as stored and never derives them; whenever a
// header's company, tree or node (COD_EMPR, COD_ARBO, RMT_NIVE) is inserted or changes —
// by the module's save, a plain statement, a tool or another program — a trigger writes the
// code of the node (GN_NIVAR.COD_NIVE, on the field of its level NUM_NIVE) and of each of its
// ancestors (RMT_PADR, at most six steps up) and empties every other level, in the statement's
// own transaction. A header without a node, or whose node its tree does not hold, has no
// levels. A change that leaves company, tree and node as they were leaves the levels alone
// (another program may keep them itself then).
//
// SQLite: AFTER INSERT and AFTER UPDATE OF triggers (NM_DHODO_NIVELES_*) update the row.
// PostgreSQL: a BEFORE INSERT OR UPDATE trigger (NM_DHODO_NIVELES) sets the row's levels
// through the function ZD_NIVELES_DEL_NODO; it reads only GN_NIVAR, which every user of the
// module may read already.
namespace zd::server {

// The SQLite triggers; each statement creates only what is missing.
const char* sqliteLevelsSchema();
// The PostgreSQL function and trigger.
const char* postgresLevelsSchema();

}  // namespace zd::server

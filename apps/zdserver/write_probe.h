#pragma once
// Whether another workstation could write to the module's database at this moment, without
// waiting: the demo academic system asks it while it answers an update (`--probe-db`), so a
// test can tell that no transaction of the sender holds a lock while the academic system is
// called.
//
// A SQLite file: a connection of its own takes the write lock (BEGIN IMMEDIATE) with no busy
// timeout and lets it go. A PostgreSQL URI: a transaction of its own locks the schedule
// tables (NM_DHODO, NM_DDHOD, NM_CONTR) in EXCLUSIVE mode with NOWAIT — refused while any
// other transaction has written to them or locked a row of them — and rolls back.
// Nothing is changed either way.
#include <string>

// "libre", or "ocupada: <the database's reason>" (also when the database cannot be opened).
std::string probeWrite(const std::string& target);

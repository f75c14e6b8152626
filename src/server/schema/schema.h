#pragma once
// The database schema: every table the module reads or writes, plus the tables of the
// suite's stand-ins (organisational trees and their nodes, program paths, users, notes).
//
// Column conventions: CHAR(n) COLLATE RTRIM for fixed-width text (compared, grouped and
// ordered without regard to trailing blanks; returned blank-padded), VARCHAR(n) for
// variable text, SMALLINT / INTEGER / FLOAT / MONEY, DATETIME holding day counts (whole days
// since 1899-12-30, the fraction the time of day), BLOB for pictures.
namespace zd::server {

// The schema as one SQL text (several statements).
const char* schemaText();
// The tables added since the first version (the synchronisation history, the notes), which
// older databases lack; it creates only what is missing, so it may run on every open.
const char* addedTablesSchema();

}  // namespace zd::server

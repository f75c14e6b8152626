#pragma once
// Demonstration data: realistic Colombian data in three companies that exercises every rule
// of the module.
//
// - Company 1 has the academic system configured (GN_WEBSE "D" at
//   http://127.0.0.1:18765/docentes, service "ACTUALIZA_CONTRATO", credential
//   "zd-demo-2026"), teachers with several contracts (numbered "9" and "10": text order),
//   inactive contracts, a contract without a schedule, a teacher without a contract, lines
//   with and without subgroups, day, night and mixed ranges, and the cost centre whose name
//   fills its 90 characters; its synchronisation history holds an update that went
//   through, the same one not sent again, and one that failed (NM_HSDOC). The schedule
//   form has notes on teacher 43512876 and on the form as a whole (GN_NOTAS).
// - Company 2 has the tax identifier 899123456 (its lines are read-only) and no category 0.
// - Company 3 has the feature flag "Z0000072" = "S" (by its country and flag group; the
//   other companies have no matching flag row).
// - Every company has categories, subjects, concepts, cost centres, centres, areas,
//   departments, two trees of application "BI" (one with CAP_FIJA "N") with nodes on three
//   levels and a tree of another application; program paths for the module's field help;
//   users ADMIN and NOMINA (may modify) and CONSULTA (may not).
// Derived values agree with the rules (see demo_schedule.h).
#include <string>

namespace zd::server {

// Loads the data into a database made by createSchema, in one transaction. extraTeachers
// (>= 0) adds that many generated teachers to company 1, each with a contract, a header and
// three lines. Throws zd::Error when the file cannot be opened or a row is refused (then
// nothing is loaded). A "postgresql://" URI loads into that PostgreSQL database (made by
// createSchema) in the same way.
void loadDemoData(const std::string& path, int extraTeachers = 0);

}  // namespace zd::server

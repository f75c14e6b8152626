#pragma once
// The pieces of the demonstration data (see demo_data.h for what they hold together).
#include "server/demo/demo_writer.h"

namespace zd::server::demo {

// Companies with their flags, web services and logos; users; program paths; and each
// company's reference tables and organisational trees.
void writeCatalog(DemoWriter& out);

// The hourly value of a category of a company (0 when it has none).
double categoryValue(int company, int category);

// The hand-written teachers, contracts and schedules of the three companies.
void writeTeachers(DemoWriter& out);

// A morning of company 1's synchronisation history: sent, not sent again, failed.
void writeSyncHistory(DemoWriter& out);

// Notes of the schedule form: two on teacher 43512876, one on the form as a whole.
void writeNotes(DemoWriter& out);

// `count` further teachers of company 1, each with a contract, a header and three lines.
void writeGeneratedTeachers(DemoWriter& out, int count);

}  // namespace zd::server::demo

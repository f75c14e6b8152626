#pragma once
// The database commands of zdserver. Each returns the process exit code and writes its
// report to standard output; errors are thrown as zd::Error (the caller prints them).
//
//   init --db FILE|URI [--demo] [--teachers N]  creates FILE (or the schema in the empty
//                                            PostgreSQL database URI); --demo loads the
//                                            demonstration data, --teachers N (implies
//                                            --demo) adds N generated teachers to company 1
//   show --db FILE|URI                       row count per table; per company its name, tax
//                                            identifier and schedule headers (teacher, line
//                                            count), the first 20 of each company
//   copy --from FILE --to URI                moves the embedded database FILE onto the
//                                            empty PostgreSQL database URI in one
//                                            transaction, checking every table's row count
namespace zdserver {

int runInit(int argc, char** argv);
int runShow(int argc, char** argv);
int runCopy(int argc, char** argv);

}  // namespace zdserver

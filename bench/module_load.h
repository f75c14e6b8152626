#pragma once
// The module loaded as a host loads it (offscreen Qt, the demo session of company 1 on a
// given database), for the start-up and report benchmarks.
#include <string>

#include "module/data/data_module_core.h"

namespace zd::bench {

// Loads the module on the database (a SQLite file or a "postgresql://" URI); false when the load
// failed (its error went to stderr). `password` is the login's on PostgreSQL (the demo user ADMIN
// logs in as the role "ADMIN").
bool loadModuleOn(const std::string& path, const std::string& password = {});
void unloadModule();
// The loaded data module's datasets and services (nullptr when none is loaded).
module::DataModuleCore* loadedDataModule();
// Bytes the allocator has handed out and not taken back, now.
double heapBytesInUse();

}  // namespace zd::bench

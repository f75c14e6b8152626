/*
 * Drives the module's host entry points with a fixed demo session of company 1, and gives the
 * benchmarks the loaded datasets and the heap size.
 */
#include "module_load.h"

#include <malloc.h>

#include <cstdlib>

#include "module/host/entry_points.h"
#include "module/host/module_objects.h"

namespace zd::bench {

bool loadModuleOn(const std::string& path, const std::string& password) {
    // The final 0 leaves a platform already set in the environment as it is.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    module::host::SessionArguments arguments;
    arguments.protocol = path.rfind("postgresql://", 0) == 0 ? "postgresql" : "SQLite";
    arguments.alias = path;
    arguments.user = "ADMIN";
    arguments.password = password;
    arguments.company = "1";
    return module::host::loadModule(arguments) != 0;
}

void unloadModule() {
    module::host::unloadModule();
}

module::DataModuleCore* loadedDataModule() {
    module::TDtmDiZoduv* loaded = module::host::moduleObjects().dtmDiZoduv();
    return loaded ? &module::partOf<module::DataModuleCore>(*loaded) : nullptr;
}

double heapBytesInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

}  // namespace zd::bench

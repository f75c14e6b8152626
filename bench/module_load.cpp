#include "module_load.h"

#include <malloc.h>

#include <cstdlib>

#include "module/host/entry_points.h"
#include "module/host/module_objects.h"

namespace zd::bench {

bool loadModuleOn(const std::string& path) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    module::host::SessionArguments arguments;
    arguments.protocol = "SQLite";
    arguments.alias = path;
    arguments.user = "ADMIN";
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

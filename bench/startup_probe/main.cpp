// zd_startup_probe TARGET: loads the module as a host does on TARGET (a SQLite file, or a
// "postgresql://" URI), up to its first screen, unloads it and ends: the start-up benchmark
// times whole processes of it. The PostgreSQL login's password comes in the environment
// (ZD_STARTUP_PASSWORD), never on the command line. Exit status 0 when the module loaded, 1
// otherwise.
#include <cstdlib>
#include <string>

#include "../module_load.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const char* password = std::getenv("ZD_STARTUP_PASSWORD");
    const bool loaded = zd::bench::loadModuleOn(argv[1], password ? password : "");
    if (loaded) zd::bench::unloadModule();
    return loaded ? 0 : 1;
}

#pragma once
// The module library libRIzIrada.so, loaded with dlopen from the program's own folder (the
// full path is built from /proc/self/exe, never from the library search path or the
// working directory), and the entry points the host calls.
//
// The library stays mapped until the process ends: Qt keeps references to the types it
// registered, so it is not closed after the unload.
#include <cstdint>
#include <stdexcept>
#include <string>

#include <QString>

#include "module/host/plugin_api.h"

class ModuleLibrary {
public:
    // Loads the library and resolves the entry points; std::runtime_error (Spanish, with the
    // loader's reason) when the file or an entry point is missing.
    ModuleLibrary();
    ~ModuleLibrary();  // unloads the module when still loaded
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    static QString programFolder();

    // ZOpLoadDllW with the nine session texts; the window handle, 0 when the module failed
    // (it has shown why).
    std::int32_t load(const QString& protocol, const QString& alias, const QString& user,
                      const QString& company, const QString& parameterLine,
                      const QString& versionAndDate);
    void unload();                             // ZOpUnLoadDll, once
    void resize(int width, int height) const;  // CambiarTamano while loaded

private:
    void* handle_ = nullptr;
    decltype(&ZOpLoadDllW) loadW_ = nullptr;
    decltype(&ZOpUnLoadDll) unload_ = nullptr;
    decltype(&CambiarTamano) resize_ = nullptr;
    bool loaded_ = false;
};

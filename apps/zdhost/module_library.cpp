/*
 * Binds the module's entry points at run time and guards their order. The constructor opens the
 * library and looks up three functions, or throws; load() marks the module as loaded before
 * calling it, and resize() and unload() act only under that mark. The destructor goes through
 * unload(), so an explicit call beforehand leaves it nothing to do.
 */
#include "module_library.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

namespace {

void* resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("La biblioteca del módulo no exporta ") + name + ".");
    return symbol;
}

}  // namespace

QString ModuleLibrary::programFolder() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

ModuleLibrary::ModuleLibrary() {
    const QString path = QDir(programFolder()).absoluteFilePath(QStringLiteral("libRIzIrada.so"));
    // RTLD_NOW resolves the library's function references at once, so an unresolved one fails here
    // with a dlerror() text and not at a later call.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw std::runtime_error("No se pudo cargar la biblioteca del módulo " +
                                 path.toStdString() + ": " + dlerror());
    // dlsym matches the name only. The signature comes from the declaration in plugin_api.h, which
    // must agree with the library.
    loadW_ = reinterpret_cast<decltype(loadW_)>(resolve(handle_, "ZOpLoadDllW"));
    unload_ = reinterpret_cast<decltype(unload_)>(resolve(handle_, "ZOpUnLoadDll"));
    resize_ = reinterpret_cast<decltype(resize_)>(resolve(handle_, "CambiarTamano"));
}

ModuleLibrary::~ModuleLibrary() {
    unload();
}

std::int32_t ModuleLibrary::load(const QString& protocol, const QString& alias, const QString& user,
                                 const QString& company, const QString& parameterLine,
                                 const QString& versionAndDate) {
    // The array keeps the converted texts alive until the call returns; the order is that of the
    // entry point's parameters.
    const std::u16string texts[9] = {u"",  // reserved
                                     protocol.toStdU16String(),
                                     alias.toStdU16String(),
                                     u"",  // server: the embedded server needs none
                                     user.toStdU16String(),
                                     u"",  // password
                                     company.toStdU16String(),
                                     parameterLine.toStdU16String(),
                                     versionAndDate.toStdU16String()};
    loaded_ = true;  // a failed load still needs its unload
    return loadW_(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                  texts[4].c_str(), texts[5].c_str(), texts[6].c_str(), texts[7].c_str(),
                  texts[8].c_str());
}

void ModuleLibrary::unload() {
    if (!loaded_) return;
    // Cleared before the call, so a nested unload() returns at once.
    loaded_ = false;
    unload_();
}

void ModuleLibrary::resize(int width, int height) const {
    if (loaded_) resize_(width, height);
}

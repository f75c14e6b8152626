/*
 * Wraps dlopen, dlsym and dlclose so that a loaded library is closed when its owning object is
 * destroyed.
 */
#include "module/sync/shared_library.h"

#include <dlfcn.h>

#include "platform/core/error.h"

namespace zd::module {

void SharedLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

std::optional<SharedLibrary> SharedLibrary::load(const std::string& name) {
    // RTLD_NOW makes a library with unresolved references fail here, as nullopt, instead of at a
    // later call.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    return SharedLibrary(name, handle);
}

void* SharedLibrary::symbol(const std::string& name) const {
    dlerror();
    void* address = dlsym(handle_.get(), name.c_str());
    if (address == nullptr) {
        throw zd::Error("No se encontró el punto de entrada " + name + " en " + name_ + ".");
    }
    return address;
}

}  // namespace zd::module

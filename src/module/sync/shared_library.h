#pragma once
// A shared library loaded at run time and unloaded when the object goes (RAII).
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zd::module {

class SharedLibrary {
public:
    // Loads `name` through the ordinary library search (a name without a slash is never
    // looked for in the current working directory); all symbols bound at once, kept local.
    // nullopt when the library cannot be loaded.
    static std::optional<SharedLibrary> load(const std::string& name);

    // The address of the exported symbol; throws zd::Error "No se encontró el punto de
    // entrada <symbol> en <library>." when it is not there. Valid while this object lives.
    void* symbol(const std::string& name) const;

    const std::string& name() const { return name_; }

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    SharedLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    std::unique_ptr<void, Closer> handle_;
};

}  // namespace zd::module

/*
 * Loads the library at run time, finds its three entry points and wraps them in calls that take
 * and return UTF-8. A send passes the message in and then reads the result and error through
 * separate getters.
 */
#pragma once
// Calls the built libZActDocen.so the way the module does, with UTF-8 texts. Header-only
// for the academic tests.
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "platform/core/text.h"

namespace zd::test {

struct ActDocenAnswer {
    std::string result;
    std::string error;
};

class ActDocenClient {
public:
    // RTLD_NOW makes unresolved symbols fail here rather than at the first call; RTLD_LOCAL keeps
    // the library's symbols out of later lookups by other libraries.
    ActDocenClient() : handle_(dlopen(ZD_BIN_DIR "/libZActDocen.so", RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) throw std::runtime_error(dlerror());
        send_ = reinterpret_cast<SendFn>(dlsym(handle_, "ActDocenCntr"));
        result_ = reinterpret_cast<TextFn>(dlsym(handle_, "GetResult"));
        error_ = reinterpret_cast<TextFn>(dlsym(handle_, "GetError"));
        if (!send_ || !result_ || !error_) throw std::runtime_error("entry point missing");
    }
    ~ActDocenClient() { dlclose(handle_); }
    // A copy would close the same handle a second time.
    ActDocenClient(const ActDocenClient&) = delete;
    ActDocenClient& operator=(const ActDocenClient&) = delete;

    ActDocenAnswer send(const std::string& url, const std::string& service,
                        const std::string& credential, const std::string& message) {
        // Named variables keep the UTF-16 buffers alive while the library reads the pointers.
        const std::u16string u = toUtf16(url), s = toUtf16(service), c = toUtf16(credential),
                             m = toUtf16(message);
        send_(u.c_str(), s.c_str(), c.c_str(), m.c_str());
        // Braces evaluate left to right, so the result is read before the error; both are returned
        // as strings of their own.
        return {fromUtf16(result_()), fromUtf16(error_())};
    }
    // The raw entry point, for null arguments.
    void sendRaw(const char16_t* url, const char16_t* service, const char16_t* credential,
                 const char16_t* message) {
        send_(url, service, credential, message);
    }
    // Asks the getters again without sending, for instance after sendRaw().
    ActDocenAnswer last() const { return {fromUtf16(result_()), fromUtf16(error_())}; }

private:
    using SendFn = void (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*);
    using TextFn = const char16_t* (*)();
    // The function pointers below can be called only while this handle is open.
    void* handle_;
    SendFn send_ = nullptr;
    TextFn result_ = nullptr;
    TextFn error_ = nullptr;
};

}  // namespace zd::test

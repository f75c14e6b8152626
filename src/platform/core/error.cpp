/*
 * Recovers the detail of the zd::Error being handled by rethrowing the current exception and
 * catching it by type.
 */
#include "platform/core/error.h"

#include <exception>

namespace zd {

std::string currentErrorDetail() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return {};
    try {
        std::rethrow_exception(current);
    } catch (const Error& e) {
        return e.detail();
    } catch (...) {}
    return {};
}

}  // namespace zd

/*
 * Composes the message shown to the user and keeps the technical detail apart from it.
 */
#include "server/sql/server_error.h"

#include <string>

#include "platform/core/failure_cause.h"

namespace zd::server {

Error serverError(std::string_view cause, std::string_view provider, std::string detail) {
    std::string text = "Error del servidor de aplicaciones: ";
    text += cause;
    if (!provider.empty()) text.append(" (proveedor ").append(provider).append(")");
    // Logged before the return, which moves the detail into the error.
    if (!detail.empty()) logFailure(text, detail);
    return Error(text, std::move(detail));
}

}  // namespace zd::server

#include "suite/services/dcom_connection.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/backends.h"

namespace zd::suite {

namespace {

// Asked of the file system, never by opening the file: closing a descriptor of a database
// another connection of this process holds would drop that connection's locks.
bool isReadableFile(const std::string& path) {
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return false;
    return ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

void SDCOMConnection::connect(const std::string& protocol, const std::string& alias,
                              const std::string& user, std::string* password) {
    std::string login;
    if (password) login.swap(*password);  // the caller's copy is gone from here on
    const std::string kind = trim(protocol);
    if (sameText(kind, "postgresql")) {
        // The previous connection stays in use until the new one is open.
        owned_ = server::openPostgresConnection(alias, user, std::move(login));
        server_ = owned_.get();
        return;
    }
    if (!login.empty()) explicit_bzero(login.data(), login.size());
    if (!sameText(kind, "sqlite"))
        throw Error("Protocolo de conexión no soportado: '" + protocol + "'");
    // Checked here so that a mistyped alias is reported as such and never becomes a new,
    // empty database.
    if (!isReadableFile(alias)) throw Error("No se encontró la base de datos '" + alias + "'");
    owned_ = server::openSqliteConnection(alias);
    server_ = owned_.get();
}

void SDCOMConnection::attach(server::Connection* connection) {
    server_ = connection;
    if (owned_.get() != connection) owned_.reset();
}

server::Connection& SDCOMConnection::server() const {
    if (!server_) throw Error("No hay conexión con el servidor de aplicaciones");
    return *server_;
}

Value SDCOMConnection::callServer(const std::string& method, const std::vector<Value>& args) const {
    return server().call(method, args);
}

}  // namespace zd::suite

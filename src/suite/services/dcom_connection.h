#pragma once
// `SDCOMConnection`: the connection to the module's application server, held by the
// master form as `DCOMCnction`. connect() selects the application server by the session's
// protocol (any letter case):
// - "sqlite": the embedded server on the database file named by the connection alias,
//   which must exist;
// - "postgresql": the PostgreSQL server; the alias is a libpq connection string or URI and
//   the session's user and password are the database login (rights are the database's
//   own). The password is wiped once the connection is made, and never shown or logged.
// Any other protocol is refused. Errors are zd::Error with a Spanish message.
#include <memory>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/value.h"

namespace zd::suite {

class SDCOMConnection {
public:
    std::string ServerGUID;
    std::string ServerName;

    // password is wiped (also on failure).
    void connect(const std::string& protocol, const std::string& alias,
                 const std::string& user = {}, std::string* password = nullptr);
    // Uses an already open connection (not owned), e.g. for tests and benchmarks.
    void attach(server::Connection* connection);
    bool connected() const { return server_ != nullptr; }

    // The application server; Spanish error when not connected.
    server::Connection& server() const;
    // Late-bound method call on the application server object.
    Value callServer(const std::string& method, const std::vector<Value>& args = {}) const;

private:
    std::unique_ptr<server::Connection> owned_;
    server::Connection* server_ = nullptr;
};

}  // namespace zd::suite

#pragma once
// A connection that passes every request on to a real one and keeps, for each, the
// provider and the SQL text (an apply is written "apply <table>"), so that a test can count
// what reached the server.
#include <string>
#include <vector>

#include "server/connection.h"

namespace zd::test {

class RequestLogConnection : public server::Connection {
public:
    struct Request {
        std::string provider;
        std::string sql;
        std::vector<server::Param> params;
    };

    explicit RequestLogConnection(server::Connection* target = nullptr) : target(target) {}

    server::Connection* target;  // not owned; must be set before the first request
    std::vector<Request> requests;

    // The requests sent to `provider`, in order.
    std::vector<Request> to(const std::string& provider) const;

    server::ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<server::Param>& params) override;
    server::ApplyResult apply(const std::string& provider, const server::Change& change) override;
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<server::Param>& params) override;
    Value call(const std::string& method, const std::vector<Value>& args) override;
    void beginTransaction() override { target->beginTransaction(); }
    void commit() override { target->commit(); }
    void rollback() override { target->rollback(); }
    bool inTransaction() const override { return target->inTransaction(); }
};

}  // namespace zd::test

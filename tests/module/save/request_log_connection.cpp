/*
 * Appends each open, apply, execute and call to one list, then hands it to the target connection
 * and returns the target's result unchanged. Since the entry is made first, a request that throws
 * in the target is still logged. Transaction calls are forwarded without an entry.
 */
#include "request_log_connection.h"

namespace zd::test {

std::vector<RequestLogConnection::Request> RequestLogConnection::to(const std::string& provider) const {
    std::vector<Request> found;
    for (const Request& request : requests)
        if (request.provider == provider) found.push_back(request);
    return found;
}

server::ResultSet RequestLogConnection::open(const std::string& provider, const std::string& sql,
                                             const std::vector<server::Param>& params) {
    requests.push_back({provider, sql, params});
    return target->open(provider, sql, params);
}

server::ApplyResult RequestLogConnection::apply(const std::string& provider,
                                                const server::Change& change) {
    requests.push_back({provider, "apply " + change.table, {}});
    return target->apply(provider, change);
}

int RequestLogConnection::execute(const std::string& provider, const std::string& sql,
                                  const std::vector<server::Param>& params) {
    requests.push_back({provider, sql, params});
    return target->execute(provider, sql, params);
}

Value RequestLogConnection::call(const std::string& method, const std::vector<Value>& args) {
    // The method name takes the provider field, so to("X") also finds calls of a method X; the SQL
    // stays empty and the arguments are not kept.
    requests.push_back({method, {}, {}});
    return target->call(method, args);
}

}  // namespace zd::test

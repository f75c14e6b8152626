#pragma once
// A connection that passes every request on to a real one and keeps, for each, the provider
// (a server method by its name), the SQL text (an apply is written "apply <table>", each
// row of an insertAll too) and the parameters, so that a test can count what reached the server.
// Transactions are passed on unrecorded.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/connection/connection.h"

namespace zd::test {

class RequestLogConnection : public server::Connection {
    class CountingCursor final : public server::RowCursor {
    public:
        CountingCursor(std::unique_ptr<server::RowCursor> target, std::size_t& rows,
                       std::size_t& counts)
            : target_(std::move(target)), rows_(rows), counts_(counts) {}
        bool fetch(std::size_t maxRows, server::ResultSet& into) override {
            const std::size_t before = into.rows.size();
            const bool more = target_->fetch(maxRows, into);
            rows_ += into.rows.size() - before;
            return more;
        }
        bool fetchAt(std::size_t from, std::size_t maxRows, server::ResultSet& into) override {
            const std::size_t before = into.rows.size();
            const bool more = target_->fetchAt(from, maxRows, into);
            rows_ += into.rows.size() - before;
            return more;
        }
        std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                        const std::vector<std::size_t>& columns,
                                        const RowMatch& matches) override {
            return target_->find(from, to, columns, matches);
        }
        std::size_t total() override {
            ++counts_;
            return target_->total();
        }

    private:
        std::unique_ptr<server::RowCursor> target_;
        std::size_t& rows_;
        std::size_t& counts_;
    };

public:
    struct Request {
        std::string provider;
        std::string sql;
        std::vector<server::Param> params;
        bool applied = false;  // a change applied to a table, not a statement
    };

    explicit RequestLogConnection(server::Connection* target = nullptr) : target(target) {}

    server::Connection* target;     // not owned; must be set before the first request
    std::vector<Request> requests;  // in the order they were sent

    // Every request sent to `provider` (applies included), in order.
    std::vector<Request> to(const std::string& provider) const {
        std::vector<Request> found;
        for (const Request& request : requests)
            if (request.provider == provider) found.push_back(request);
        return found;
    }
    // The opens, executes and calls of provider or method `name`; given "apply <table>", the
    // changes applied to that table (whichever provider took them).
    int countOf(const std::string& name) const {
        int count = 0;
        for (const Request& request : requests)
            count += (request.applied ? request.sql : request.provider) == name ? 1 : 0;
        return count;
    }

    server::ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<server::Param>& params) override {
        requests.push_back({provider, sql, params});
        return target->open(provider, sql, params);
    }
    // A cursor's packets and searches count as the one request that opened it; rowsFetched
    // adds up the rows its packets brought (a search brings none), countsAsked the times a
    // cursor's total was asked (the server counted).
    std::unique_ptr<server::RowCursor> openCursor(
        const std::string& provider, const std::string& sql,
        const std::vector<server::Param>& params) override {
        requests.push_back({provider, sql, params});
        return std::make_unique<CountingCursor>(target->openCursor(provider, sql, params),
                                                rowsFetched, countsAsked);
    }
    std::size_t rowsFetched = 0;
    std::size_t countsAsked = 0;
    server::ApplyResult apply(const std::string& provider, const server::Change& change) override {
        requests.push_back({provider, "apply " + change.table, {}, true});
        return target->apply(provider, change);
    }
    // One request to the server; each row kept as an apply of its own, so that inserts
    // count alike however they were sent.
    std::vector<std::int64_t> insertAll(const std::string& provider, const server::NewRows& rows,
                                        std::size_t* refusedAt = nullptr) override {
        for (std::size_t i = 0; i < rows.rows.size(); ++i)
            requests.push_back({provider, "apply " + rows.table, {}, true});
        return target->insertAll(provider, rows, refusedAt);
    }
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<server::Param>& params) override {
        requests.push_back({provider, sql, params});
        return target->execute(provider, sql, params);
    }
    Value call(const std::string& method, const std::vector<Value>& args) override {
        requests.push_back({method, {}, {}});
        return target->call(method, args);
    }
    void beginTransaction() override { target->beginTransaction(); }
    void commit() override { target->commit(); }
    void rollback() override { target->rollback(); }
    bool inTransaction() const override { return target->inTransaction(); }
    bool readOnly() const override { return target->readOnly(); }
    void holdReads() override { target->holdReads(); }
    void releaseReads() override { target->releaseReads(); }
};

}  // namespace zd::test

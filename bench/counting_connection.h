#pragma once
// A connection that counts the requests (opens, applies, executes and calls) on their way
// to the real one it owns; transactions pass uncounted. Only a counter, so that it adds next
// to nothing to what is timed.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/connection/connection.h"

namespace zd::bench {

class CountingConnection : public server::Connection {
public:
    explicit CountingConnection(std::unique_ptr<server::Connection> target)
        : target_(std::move(target)) {}
    std::int64_t requests = 0;

    server::ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<server::Param>& params) override {
        ++requests;
        return target_->open(provider, sql, params);
    }
    std::unique_ptr<server::RowCursor> openCursor(
        const std::string& provider, const std::string& sql,
        const std::vector<server::Param>& params) override {
        ++requests;
        return target_->openCursor(provider, sql, params);
    }
    server::ApplyResult apply(const std::string& provider, const server::Change& change) override {
        ++requests;
        return target_->apply(provider, change);
    }
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<server::Param>& params) override {
        ++requests;
        return target_->execute(provider, sql, params);
    }
    Value call(const std::string& method, const std::vector<Value>& args) override {
        ++requests;
        return target_->call(method, args);
    }
    void beginTransaction() override { target_->beginTransaction(); }
    void commit() override { target_->commit(); }
    void rollback() override { target_->rollback(); }
    bool inTransaction() const override { return target_->inTransaction(); }
    void holdReads() override { target_->holdReads(); }
    void releaseReads() override { target_->releaseReads(); }

private:
    std::unique_ptr<server::Connection> target_;
};

}  // namespace zd::bench

/*
 * Each counted override adds one and then hands its arguments unchanged to the wrapped object, so
 * a request that throws is counted too. A cursor opened here is wrapped in its turn and adds to
 * the same counter: opening one and fetching three packets makes four. The counter is a plain
 * integer with no lock, so a connection and its cursors must not be used from several threads at
 * once.
 */
#pragma once
// A connection that counts the requests (opens, applies, executes, calls and each packet a
// cursor fetches) on their way to the real one it owns; transactions pass uncounted. Only a
// counter, so that it adds next to nothing to what is timed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/connection/connection.h"

namespace zd::bench {

class CountingConnection : public server::Connection {
    // A cursor whose packets count as requests of their own: each is a round trip to a
    // server that keeps the cursor (PostgreSQL's FETCH).
    class CountingCursor final : public server::RowCursor {
    public:
        // Owns the real cursor but only refers to the connection's counter, so it must not be used
        // after the CountingConnection is gone.
        CountingCursor(std::unique_ptr<server::RowCursor> target, std::int64_t& requests)
            : target_(std::move(target)), requests_(requests) {}
        bool fetch(std::size_t maxRows, server::ResultSet& into) override {
            // Counted before the result is known, so a fetch that brings no rows counts as well.
            ++requests_;
            return target_->fetch(maxRows, into);
        }
        bool fetchAt(std::size_t from, std::size_t maxRows, server::ResultSet& into) override {
            ++requests_;
            return target_->fetchAt(from, maxRows, into);
        }
        std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                        const std::vector<std::size_t>& columns,
                                        const RowMatch& matches) override {
            // One search is one request here, however many rows lie between from and to.
            ++requests_;
            return target_->find(from, to, columns, matches);
        }
        std::size_t total() override {
            // No total is remembered here, so asking twice counts two.
            ++requests_;
            return target_->total();
        }

    private:
        std::unique_ptr<server::RowCursor> target_;
        std::int64_t& requests_;
    };

public:
    explicit CountingConnection(std::unique_ptr<server::Connection> target)
        : target_(std::move(target)) {}
    // Never set back to zero by this class, so a reader takes differences: 5 before a loop and 905
    // after 100 passes give 9 a pass.
    std::int64_t requests = 0;

    server::ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<server::Param>& params) override {
        ++requests;
        return target_->open(provider, sql, params);
    }
    void openInto(const std::string& provider, const std::string& sql,
                  const std::vector<server::Param>& params, server::ResultSet& into) override {
        ++requests;
        target_->openInto(provider, sql, params, into);
    }
    std::unique_ptr<server::RowCursor> openCursor(
        const std::string& provider, const std::string& sql,
        const std::vector<server::Param>& params) override {
        ++requests;
        // Passed by reference, not by value, so that later packets reach this connection's count.
        return std::make_unique<CountingCursor>(target_->openCursor(provider, sql, params),
                                                requests);
    }
    server::ApplyResult apply(const std::string& provider, const server::Change& change) override {
        ++requests;
        return target_->apply(provider, change);
    }
    std::vector<std::int64_t> insertAll(const std::string& provider, const server::NewRows& rows,
                                        std::size_t* refusedAt = nullptr) override {
        // The whole batch is one request, whatever its number of rows; refusedAt is left to the
        // target.
        ++requests;
        return target_->insertAll(provider, rows, refusedAt);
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
    // The wrapper holds no transaction state of its own, so inTransaction answers with the
    // target's.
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

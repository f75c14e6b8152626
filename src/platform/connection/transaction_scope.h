#pragma once
// TransactionScope: one client-side unit of work on a Connection. It begins a transaction
// when made and rolls it back when destroyed unless commit() was reached, so whatever a step
// throws, the connection is not left inside a half-done transaction.
//
// What it does when the connection already has a transaction open is the caller's choice:
// - Refuse (the default): it begins anyway, the connection refuses with its own error and
//   that error leaves the constructor; the open transaction is left as it was;
// - Join: it takes part in that transaction and neither commits nor rolls back: the
//   transaction's owner decides;
// - Adopt: it takes that transaction over and commits or rolls it back as its own.
// A rollback is only asked for while the connection still reports a transaction (a server
// may end it itself on an error). A rollback that fails in the destructor is dropped, so the
// error that unwound the scope is the one its caller sees.
#include "platform/connection/connection.h"

namespace zd::server {

class TransactionScope {
public:
    enum class IfOpen { Refuse, Join, Adopt };

    explicit TransactionScope(Connection& connection, IfOpen ifOpen = IfOpen::Refuse)
        : connection_(connection) {
        if (ifOpen != IfOpen::Refuse && connection_.inTransaction()) {
            owned_ = ifOpen == IfOpen::Adopt;
            return;
        }
        connection_.beginTransaction();
        owned_ = true;
    }

    ~TransactionScope() {
        if (!owned_) return;
        try {
            if (connection_.inTransaction()) connection_.rollback();
        } catch (...) {
            // the error that ends the scope matters more than the rollback's
        }
    }

    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Commits the scope's own transaction (nothing for a joined one). A failing commit
    // raises the connection's error and the scope still rolls back when destroyed.
    void commit() {
        if (!owned_) return;
        connection_.commit();
        owned_ = false;
    }

    // Leaves the scope's own transaction open for a later step to commit or roll back.
    void release() { owned_ = false; }

    // True while the scope will commit or roll back a transaction of its own.
    bool owned() const { return owned_; }

private:
    Connection& connection_;
    bool owned_ = false;
};

}  // namespace zd::server

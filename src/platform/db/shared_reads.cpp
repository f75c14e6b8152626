/*
 * Counts the open scopes of the current thread and remembers the connections asked to hold their
 * reads, so that the end of the outermost scope releases them all. The connections are not owned
 * and must outlive that scope.
 */
#include "platform/db/shared_reads.h"

#include <algorithm>
#include <vector>

namespace zd::db {

namespace {

struct SharedReadsState {
    int depth = 0;
    std::vector<server::Connection*> holding;
};

SharedReadsState& state() {
    thread_local SharedReadsState current;
    return current;
}

}  // namespace

SharedReads::SharedReads() {
    ++state().depth;
}

SharedReads::~SharedReads() {
    SharedReadsState& s = state();
    if (--s.depth > 0) return;
    // The list is emptied before any release, so a scope opened during one would start with no
    // connections.
    const std::vector<server::Connection*> holding = std::move(s.holding);
    s.holding.clear();
    for (server::Connection* connection : holding) {
        try {
            connection->releaseReads();
        } catch (...) {  // ending a read transaction loses nothing; the next read starts afresh
        }
    }
}

void SharedReads::enlist(server::Connection& connection) {
    SharedReadsState& s = state();
    if (s.depth == 0 ||
        std::find(s.holding.begin(), s.holding.end(), &connection) != s.holding.end())
        return;
    // Listed only after the hold succeeds, so a connection whose hold threw is not released later.
    connection.holdReads();
    s.holding.push_back(&connection);
}

}  // namespace zd::db

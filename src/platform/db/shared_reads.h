#pragma once
// Reads that belong together — the lookups of one recalculation of a row's calculated and
// lookup fields — share one read transaction on each connection they reach
// (Connection::holdReads): the embedded backend then takes its read lock once for them all
// instead of once per statement, and they see one view of the data. Scopes nest; the
// outermost releases every connection enlisted. Around reads that ask the user nothing (a
// hold kept while a question waits would show data as it was before it); a write inside ends
// the hold before it runs. Scopes belong to the thread that opens them.
#include "platform/connection/connection.h"

namespace zd::db {

class SharedReads {
public:
    SharedReads();
    ~SharedReads();
    SharedReads(const SharedReads&) = delete;
    SharedReads& operator=(const SharedReads&) = delete;

    // Before an open on `connection`: inside a scope, the connection holds its reads until the
    // outermost scope ends (once per connection); outside any scope nothing happens.
    static void enlist(server::Connection& connection);
};

}  // namespace zd::db

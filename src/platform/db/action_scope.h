#pragma once
// One user action — a fetch, a save with its effects, a report — within which reference
// lookups are read once. A client dataset marked `shareWithinAction` answers an open whose
// connection, provider, text and parameters it has already sent in the running action with
// the rows read then, without a request. Scopes nest: an inner scope joins the outermost,
// whose end forgets every row kept, so the next action sees what other workstations changed
// meanwhile. Outside any scope nothing is kept.
//
// Only for lookups whose rows the action itself does not change (names by code): a query
// over rows the action writes must not be shared. Scopes belong to the thread that opens
// them (the user's thread).
#include <string>

#include "platform/connection/connection.h"

namespace zd::db {

class ActionScope {
public:
    ActionScope();
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

    // Rows kept under `key` in the running action; nullptr when none (or no action runs).
    static const server::ResultSet* find(const std::string& key);
    // Keeps `rows` under `key` until the running action ends; nothing outside an action.
    // At most kMaxKept sets are kept: a long action (a report) forgets the older ones.
    static void keep(const std::string& key, const server::ResultSet& rows);
    static constexpr std::size_t kMaxKept = 512;
};

}  // namespace zd::db

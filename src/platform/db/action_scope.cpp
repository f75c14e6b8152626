/*
 * Keeps a nesting depth and a map of result sets for each thread; the scope that brings the depth
 * back to zero empties the map, so inner scopes share what outer ones keep.
 */
#include "platform/db/action_scope.h"

#include <unordered_map>

namespace zd::db {

namespace {

struct ActionState {
    int depth = 0;
    std::unordered_map<std::string, server::ResultSet> kept;
};

ActionState& state() {
    thread_local ActionState current;
    return current;
}

}  // namespace

ActionScope::ActionScope() {
    ++state().depth;
}

ActionScope::~ActionScope() {
    ActionState& s = state();
    if (--s.depth == 0) s.kept.clear();
}

const server::ResultSet* ActionScope::find(const std::string& key) {
    const ActionState& s = state();
    if (s.depth == 0) return nullptr;
    const auto it = s.kept.find(key);
    return it == s.kept.end() ? nullptr : &it->second;
}

void ActionScope::keep(const std::string& key, const server::ResultSet& rows) {
    ActionState& s = state();
    if (s.depth == 0) return;
    // At the limit the whole map goes: a keep with 512 sets held leaves just the new one, and
    // pointers obtained earlier from find() are no longer valid.
    if (s.kept.size() >= kMaxKept) s.kept.clear();
    s.kept.insert_or_assign(key, rows);
}

}  // namespace zd::db

#pragma once
// Listeners: the list of callbacks a source notifies, each registration held by the
// listener as a Subscription (see subscription.h), so a listener or the source may go
// first and nothing is left to tear down by hand.
//
// notify() calls the listeners in the order they were added. A listener may add or remove
// listeners (itself included), or destroy the source, while being called: the listeners
// present when the call began are called unless removed before their turn, and one added
// during the call waits for the next.
//
// Listeners belong to the object that holds the list, not to its value: a copy (or the
// target of a move) starts without listeners, and assignment leaves each list's own.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/subscription.h"

namespace zd {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) : Listeners() {}
    Listeners& operator=(const Listeners&) { return *this; }

    Subscription add(Listener listener) {
        const int id = table_->nextId++;
        table_->entries.emplace(id, std::move(listener));
        return Subscription(table_, id);
    }

    void notify(Args... args) const {
        // Kept alive here: a listener may destroy the owner of this list.
        const std::shared_ptr<Table> table = table_;
        std::vector<int> ids;
        ids.reserve(table->entries.size());
        for (const auto& entry : table->entries) ids.push_back(entry.first);
        for (int id : ids) {
            const auto found = table->entries.find(id);
            if (found == table->entries.end()) continue;
            const Listener listener = found->second;  // a copy: it may remove itself
            if (listener) listener(args...);
        }
    }

    bool empty() const { return table_->entries.empty(); }

private:
    struct Table final : detail::ListenerTable {
        int nextId = 1;
        std::map<int, Listener> entries;
        void remove(int id) override { entries.erase(id); }
    };
    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

}  // namespace zd

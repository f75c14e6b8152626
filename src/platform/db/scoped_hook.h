#pragma once
// `ScopedHook`: a handler set into an event slot for a while. It puts `handler` into `slot`
// (a dataset's or a field's event — db::DataSetEvent, Field::onValidate, … — or any other
// std::function member) and, when it ends, puts back what the slot held before, also when it
// ends by an exception. An empty handler holds the event off for the hook's lifetime.
//
// Hooks on one slot must end in the reverse order of their start (as scopes and members do).
// The slot must outlive the hook. Neither copied nor moved: it restores exactly once.
#include <type_traits>
#include <utility>

namespace zd::db {

template <class Handler>
class ScopedHook {
public:
    ScopedHook(Handler& slot, std::type_identity_t<Handler> handler)
        : slot_(slot), replaced_(std::exchange(slot, std::move(handler))) {}
    ~ScopedHook() { slot_ = std::move(replaced_); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Handler& slot_;
    Handler replaced_;
};

}  // namespace zd::db

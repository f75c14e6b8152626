#pragma once
// The one way the data module binds its events: `event = bound(owner, &Rules::handler)`
// gives a dataset or field event (db::DataSetEvent, Field::onValidate, onGetText, ...) a call
// of owner's member handler with the event's arguments. The owner is held by reference and
// must outlive the event's holder — true of the data module, which owns its datasets.
#include <functional>

namespace zd::module {

template <class Owner, class Rules, class... Args>
std::function<void(Args...)> bound(Owner& owner, void (Rules::*handler)(Args...)) {
    Rules& rules = owner;
    return [&rules, handler](Args... args) { (rules.*handler)(static_cast<Args>(args)...); };
}

}  // namespace zd::module

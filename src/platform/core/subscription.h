#pragma once
// Subscription: a listener's hold on one registration in a Listeners list.
//
// Move-only. Destroying it (or reset()) removes the listener from the list; when the list
// (with whatever owns it) goes first, the subscription becomes inert: active() turns false
// and destroying it does nothing. So neither side has to outlive the other, and a listener
// that keeps the source's address can ask active() before using it. A default-constructed
// subscription is inert. Single-threaded, like the lists it comes from.
#include <memory>

namespace zd {

namespace detail {
// What a subscription needs of its list: removing one entry by its identifier.
class ListenerTable {
public:
    virtual ~ListenerTable() = default;
    virtual void remove(int id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerTable> table, int id)
        : table_(std::move(table)), id_(id) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // True while registered in a list that still exists.
    bool active() const { return id_ != 0 && !table_.expired(); }
    // Removes the listener now (nothing when inert); the subscription is inert afterwards.
    void reset() noexcept;

private:
    std::weak_ptr<detail::ListenerTable> table_;
    int id_ = 0;
};

}  // namespace zd

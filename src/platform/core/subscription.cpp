/*
 * Hands over or ends a listener's registration; the side giving it up is left with identifier 0,
 * so one entry is not removed twice.
 */
#include "platform/core/subscription.h"

#include <utility>

namespace zd {

Subscription::Subscription(Subscription&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // Without this test, self-assignment would remove the listener.
    if (this != &other) {
        reset();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::reset() noexcept {
    if (const std::shared_ptr<detail::ListenerTable> table = table_.lock(); table && id_ != 0)
        table->remove(id_);
    table_.reset();
    id_ = 0;
}

}  // namespace zd

// Listener lists and the subscriptions that hold their entries.
#include "platform/core/listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zd::Listeners;
using zd::Subscription;

// In notify(1) the first listener drops itself and the second, so only the third still runs, and
// the added one waits. notify(2) then reaches the third and the added one.
TEST(Listeners, CallsInOrderAndTakesChangesMadeDuringACallFromTheNextOne) {
    Listeners<int> list;
    std::vector<std::string> log;
    // Declared before the listeners because the first lambda captures the handles by reference and
    // resets them.
    Subscription first, second, third, added;
    first = list.add([&](int n) {
        log.push_back("first " + std::to_string(n));
        // The lambda goes on using its captures after this, so the list has to keep a removed
        // callable alive until it returns.
        first.reset();   // removes itself
        second.reset();  // and the next one before its turn
        added = list.add([&](int m) { log.push_back("added " + std::to_string(m)); });
    });
    second = list.add([&](int) { log.push_back("second"); });
    third = list.add([&](int n) { log.push_back("third " + std::to_string(n)); });
    list.notify(1);
    list.notify(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "third 1", "third 2", "added 2"}));
}

// The first notify adds 1 and the second, after the replacement, adds 10. The last one comes after
// the scope ends and adds nothing, which leaves 11.
TEST(Subscription, DroppingItRemovesTheListenerAndAMoveKeepsOneRegistration) {
    Listeners<> list;
    int calls = 0;
    {
        Subscription held = list.add([&] { ++calls; });
        Subscription moved = std::move(held);
        EXPECT_FALSE(held.active());  // NOLINT: the moved-from handle is inert
        EXPECT_TRUE(moved.active());
        list.notify();
        moved = list.add([&] { calls += 10; });  // the first registration goes
        list.notify();
    }
    list.notify();
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(list.empty());
}

TEST(Subscription, OutlivesItsListInert) {
    auto list = std::make_unique<Listeners<>>();
    Subscription held = list->add([] {});
    EXPECT_TRUE(held.active());
    // The handle must notice that its list is gone, or the later reset() would reach into freed
    // memory.
    list.reset();
    EXPECT_FALSE(held.active());
    held.reset();  // nothing left to remove
    EXPECT_FALSE(held.active());
}

TEST(Listeners, ACopyStartsWithoutTheListenersOfItsOriginal) {
    Listeners<> original;
    int calls = 0;
    const Subscription held = original.add([&] { ++calls; });
    Listeners<> copy(original);
    copy.notify();
    // Assignment, like construction, must not bring listeners along, since each subscription
    // stands for one entry in one list.
    copy = original;
    copy.notify();
    EXPECT_EQ(calls, 0);
    original.notify();
    EXPECT_EQ(calls, 1);
}

TEST(Listeners, AListenerMayDestroyTheListsOwner) {
    struct Owner {
        Listeners<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // This destroys the list while its notify is still running, so notify may not touch the list's
    // own members afterwards.
    Subscription killer = owner->changed.add([&] { owner.reset(); });
    Subscription next = owner->changed.add([&] { ++later; });
    owner->changed.notify();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 1);  // the listeners present when the call began are still called
    EXPECT_FALSE(next.active());
}

}  // namespace

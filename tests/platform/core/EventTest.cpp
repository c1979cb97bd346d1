/*
 * Checks the order in which an event calls its handlers, and what happens when they change the
 * event while it is being raised. Handlers append to a list of strings or add to a counter, so
 * each expected value shows who ran and when. The rule behind most cases is that a raise works on
 * the list as it stood at its start, while removals and additions count from the next raise on, a
 * nested one included. Shared pointers held by handlers show when a handler is really freed.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Event;

namespace {

struct Listener {
    // Listeners share one list, so the order of calls across different objects can be compared.
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
    void OnOther(int v) { calls->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, RaisesInOrderAndAllowsDuplicates) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(Event, RemovalTakesOneEntryOfTheSameObjectAndMethod) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnOther);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    // The first matching entry goes, not the last: the second entry for OnValue stays behind b,
    // which gives aother2, b2, a2 and not a2, aother2, b2.
    e.Remove(&a, &Listener::OnValue);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"aother2", "b2", "a2"}));
    e.Remove(&b, &Listener::OnOther);  // never added: nothing changes
    EXPECT_EQ(e.Count(), 3u);
}

TEST(Event, RaiseSeesTheListAsItWasWhenItBegan) {
    Event<int> e;
    std::vector<std::string> calls;
    // Captured by reference because the id is known only once the second handler has been added,
    // after the lambda that uses it.
    int second = 0;
    e.Add([&](int) {
        calls.push_back("first");
        e.Remove(second);                                       // removed now: still runs this time
        e.Add([&](int) { calls.push_back("added"); });          // added now: runs next time
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler runs again and adds one more "added", which waits for a third raise, so
    // the word appears once here.
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, NestedRaiseSkipsHandlersRemovedBeforeItBegan) {
    Event<int> e;
    std::vector<std::string> calls;
    int victim = 0;
    e.Add([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            e.Remove(victim);
            // The nested raise starts after the removal and so skips the victim; the outer one
            // began before it and still calls it, with depth 0.
            e.Raise(1);
        }
    });
    victim = e.Add([&](int depth) { calls.push_back("victim" + std::to_string(depth)); });
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim0"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, RaiseOnceDropsSubscribersButKeepsOnesAddedMeanwhile) {
    Event<> e;
    int runs = 0;
    e.Add([&] {
        ++runs;
        // Added during RaiseOnce, so it is neither run by that call nor dropped with the others:
        // the totals go 1, then 11, then stay at 11.
        e.Add([&] { runs += 10; });
    });
    e.RaiseOnce();
    EXPECT_EQ(runs, 1);
    e.RaiseOnce();
    EXPECT_EQ(runs, 11);
    e.RaiseOnce();
    EXPECT_EQ(runs, 11);
}

TEST(Event, AHandlerThatThrowsLeavesTheEventCompactingAsBefore) {
    Event<> e;
    e.Add([] { throw std::runtime_error("broken handler"); });
    EXPECT_THROW(e.Raise(), std::runtime_error);
    EXPECT_THROW(e.RaiseOnce(), std::runtime_error);
    // A removed handler is let go at once outside a raise: its captures are freed.
    const auto token = std::make_shared<int>(0);
    // Each handler holds a copy of the token. If the two throws had left the event believing it
    // was still being raised, removals would be put off and the count would climb.
    for (int i = 0; i < 1000; ++i) e.Remove(e.Add([token] {}));
    EXPECT_EQ(token.use_count(), 1) << "removed handlers are still held";
    e.Add([token] {});
    e.Clear();
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Event, RaiseOnceInsideARaiseDefersTheDropUntilTheRaiseEnds) {
    Event<> e;
    std::vector<std::string> calls;
    const auto token = std::make_shared<int>(0);
    e.Add([&, token] {
        calls.push_back("outer");
        // Only the first entry finds one string in the list, so the nested call does not nest
        // again.
        if (calls.size() == 1) e.RaiseOnce();
        // Reads a captured value after the nested RaiseOnce has dropped this very handler, which
        // works only if the handler is kept alive until the outer raise ends.
        calls.push_back("outer again " + std::to_string(*token));  // its own state is intact
    });
    e.Add([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "outer again 0", "second", "outer again 0",
                                               "second"}))
        << "dropped during the raise: still runs this time";
    EXPECT_TRUE(e.Empty());
    EXPECT_EQ(token.use_count(), 1) << "let go once the raise ended";
    calls.clear();
    e.Raise();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
